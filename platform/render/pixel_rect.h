/*
 * Integer rectangle arithmetic on half-open edges: right() and bottom() lie one past the last
 * pixel, so intersections and unions are plain minimums and maximums of edges.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// A rectangle of whole device pixels: columns x .. x + width - 1, rows y .. y + height - 1.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
  [[nodiscard]] int right() const { return x + width; }
  [[nodiscard]] int bottom() const { return y + height; }
  [[nodiscard]] std::int64_t area() const {
    // Widened before multiplying: 65536 by 65536 would overflow a 32-bit int.
    return empty() ? 0 : static_cast<std::int64_t>(width) * height;
  }
  [[nodiscard]] PixelRect intersected(const PixelRect& o) const {
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that merely touch give the zero rectangle: columns 0..3 and 4..5 make l = 4 and r
    // = 4.
    return r > l && b > t ? PixelRect{l, t, r - l, b - t} : PixelRect{};
  }
  [[nodiscard]] bool intersects(const PixelRect& o) const { return !intersected(o).empty(); }
  // The smallest rectangle holding both (an empty one adds nothing).
  [[nodiscard]] PixelRect united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  [[nodiscard]] bool contains(const PixelRect& o) const {
    // Compares edges without an emptiness check, so an empty rectangle counts as contained only if
    // its edges lie within these.
    return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace platform
