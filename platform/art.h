#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fault.h"
#include "platform/svg_check.h"

namespace platform {

// A rectangle in user or stage units.
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
  [[nodiscard]] bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// A raster of premultiplied ARGB32 pixels (cairo's native layout).
struct Raster {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row
  std::vector<std::uint8_t> pixels;
};

// One SVG picture, parsed from memory with no base location (it can reach no file or URL).
// Its user space is the local space of the node that shows it; `bounds` is its viewBox.
// Thread-compatible: a worker may parse and pre-rasterise, the main thread then owns it.
// Always owned by a shared_ptr, so that caches can tell a live picture from a freed one.
class Art : public std::enable_shared_from_this<Art> {
 public:
  ~Art();
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // Checks an SVG document against what package art may hold (checkSvg) and parses what was
  // checked: the picture, or one fault naming `name` and what is wrong.
  [[nodiscard]] static Result<std::shared_ptr<Art>> fromSvg(std::string_view svg, std::string name);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const Box& bounds() const { return bounds_; }
  // What drawing it costs, references followed (see checkSvg).
  [[nodiscard]] const SvgCost& cost() const { return cost_; }

  // Whether the picture covers the user point (x, y): its alpha there is above a small threshold.
  [[nodiscard]] bool hitAt(double x, double y) const;
  // Makes the mask hit tests read now, where it is otherwise made by the first hit test that
  // lands within the bounds: for pictures a shell expects taps on, on a thread that has time.
  void makeHitMask() const { (void)hitMask(); }

  // Rasterises the picture with `scale` device pixels per user unit into a new raster whose
  // pixel (0, 0) is the user point (bounds.x, bounds.y). Empty when too large.
  [[nodiscard]] Raster rasterise(double scale) const;

  // Rasterises the user-space region `region` (clipped to the bounds) at `scale`. The raster's
  // pixel (0, 0) is the user point (region.x, region.y).
  [[nodiscard]] Raster rasteriseRegion(double scale, const Box& region) const;
  // The same with separate horizontal and vertical scales (both positive).
  [[nodiscard]] Raster rasteriseRegion(double scaleX, double scaleY, const Box& region) const;
  // The same into `pixels`, one premultiplied ARGB32 word per pixel with rows packed, `width`
  // by `height`. False (and nothing) when the region is empty or too large.
  bool rasteriseRegion(double scaleX, double scaleY, const Box& region,
                       std::vector<std::uint32_t>& pixels, int& width, int& height) const;

  // The largest raster (in pixels) one call will make.
  static constexpr std::int64_t kMaxRasterPixels = 48LL * 1024 * 1024;
  // The largest viewBox side accepted, in user units.
  static constexpr double kMaxExtent = 4096;
  // The most elements one picture may draw, references followed: drawing cost stays bounded
  // whatever a document nests or reuses.
  static constexpr std::uint64_t kMaxDrawnElements = 50000;

 private:
  struct Impl;
  Art(std::unique_ptr<Impl> impl, std::string name, Box bounds);
  std::unique_ptr<Impl> impl_;
  std::string name_;
  Box bounds_;
  SvgCost cost_;
  // Alpha coverage at a coarse scale, for hit tests: made on the first hit test, as most art
  // of a package is never tested and rasterising it all would slow every load.
  const Raster& hitMask() const;
  // Draws into cleared ARGB32 pixels with the user point (left, top) on pixel (0, 0).
  void draw(double scaleX, double scaleY, double left, double top, unsigned char* pixels, int width,
            int height, int stride) const;
  mutable Raster hitMask_;
  mutable std::once_flag hitMaskMade_;
  double hitScale_ = 0.5;
  mutable std::mutex renderMutex_;
};

}  // namespace platform
