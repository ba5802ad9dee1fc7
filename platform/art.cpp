/*
 * Turns an SVG document into a picture that can be drawn at any scale within a size limit and
 * tested for hits. fromSvg checks the text, parses the checked copy and validates the viewBox
 * before an Art exists. Each raster, the hit mask included, gets its size from regionPixels and
 * its content from draw, which holds the picture's lock. The hit mask is made at most once, at a
 * coarse scale, and then kept.
 */
#include "platform/art.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/svg_check.h"
#include "platform/svg_rasteriser.h"

namespace platform {

struct Art::Impl {
  std::unique_ptr<SvgPicture> picture;
};

Art::Art(std::unique_ptr<Impl> impl, std::string name, Box bounds)
    : impl_(std::move(impl)), name_(std::move(name)), bounds_(bounds) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Art::~Art() = default;

Result<std::shared_ptr<Art>> Art::fromSvg(std::string_view svg, std::string name) {
  // Holds `name` by reference, so it can serve only until `name` is moved into the Art below.
  const auto refused = [&name](std::string reason) { return Fault{name, "", std::move(reason)}; };
  // The rasteriser sees only the checked tree, written out again: never the bytes as given.
  CheckedSvg checked = checkSvg(svg, {.elements = kMaxDrawnElements});
  if (!checked.fault.empty()) return refused(std::move(checked.fault));
  auto impl = std::make_unique<Impl>();
  std::string error;
  impl->picture = parseSvgPicture(checked.svg, error);
  if (!impl->picture) return refused(std::move(error));
  const SvgPicture& viewBox = *impl->picture;
  if (!viewBox.hasViewBox) return refused("has no viewBox");
  // The negated test refuses a NaN side as well, and an infinite one exceeds kMaxExtent.
  if (!(viewBox.viewWidth > 0 && viewBox.viewHeight > 0) || viewBox.viewWidth > kMaxExtent ||
      viewBox.viewHeight > kMaxExtent || !std::isfinite(viewBox.viewX) ||
      !std::isfinite(viewBox.viewY) || std::abs(viewBox.viewX) > 1e6 ||
      std::abs(viewBox.viewY) > 1e6)
    return refused("has a viewBox outside 0.." + std::to_string(static_cast<int>(kMaxExtent)) +
                   " units a side");
  const Box bounds{viewBox.viewX, viewBox.viewY, viewBox.viewWidth, viewBox.viewHeight};
  // The constructor is private, so make_shared could not call it. Moving `impl` leaves the picture
  // where it is on the heap.
  std::shared_ptr<Art> art(new Art(std::move(impl), std::move(name), bounds));
  art->cost_ = checked.cost;
  return art;
}

const Raster& Art::hitMask() const {
  // Threads that arrive together wait for one of them to make the mask.
  std::call_once(hitMaskMade_, [this] {
    const Raster mask = rasterise(hitScale_);
    // Keep the alpha channel only: one byte per pixel.
    Raster alpha{mask.width, mask.height, mask.width, {}};
    alpha.pixels.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
    // Alpha is the top byte of an ARGB32 word, which is byte 3 on a little-endian machine.
    for (int row = 0; row < mask.height; ++row)
      for (int col = 0; col < mask.width; ++col)
        alpha.pixels[static_cast<size_t>(row * mask.width + col)] =
            mask.pixels[static_cast<size_t>(row * mask.stride + col * 4 + 3)];
    hitMask_ = std::move(alpha);
  });
  return hitMask_;
}

bool Art::hitAt(double x, double y) const {
  if (!bounds_.contains(x, y)) return false;
  const Raster& mask = hitMask();
  // At scale 0.5 a mask pixel covers 2 by 2 units: with bounds starting at x = 10, the point x =
  // 31 gives 10.5 and so column 10.
  const int col = static_cast<int>((x - bounds_.x) * hitScale_);
  const int row = static_cast<int>((y - bounds_.y) * hitScale_);
  if (col < 0 || row < 0 || col >= mask.width || row >= mask.height) return false;
  // Alpha of 16 or less out of 255, about 6%, counts as not covered.
  return mask.pixels[static_cast<size_t>(row * mask.stride + col)] > 16;
}

Raster Art::rasterise(double scale) const { return rasteriseRegion(scale, bounds_); }

Raster Art::rasteriseRegion(double scale, const Box& wanted) const {
  return rasteriseRegion(scale, scale, wanted);
}

namespace {

// The pixel size of `wanted` clipped to `bounds` at the scales, and its user origin; false when
// nothing is left or the raster would be too large.
bool regionPixels(const Box& bounds, double scaleX, double scaleY, const Box& wanted, double& left,
                  double& top, int& width, int& height) {
  left = std::max(wanted.x, bounds.x);
  top = std::max(wanted.y, bounds.y);
  const double right = std::min(wanted.x + wanted.width, bounds.x + bounds.width);
  const double bottom = std::min(wanted.y + wanted.height, bounds.y + bounds.height);
  if (!(scaleX > 0) || !(scaleY > 0) || right <= left || bottom <= top) return false;
  // Rounded up so that a partly covered last column or row keeps its pixels: 10.2 units at scale 1
  // take 11.
  const double w = std::ceil((right - left) * scaleX);
  const double h = std::ceil((bottom - top) * scaleY);
  // Compared as doubles, before the casts, so a huge scale cannot overflow an int. The side limit
  // matters for thin regions: 4096 by 1 units at scale 8 is few pixels but 32768 wide, and is
  // refused.
  if (w * h > static_cast<double>(Art::kMaxRasterPixels) || w > 32767 || h > 32767) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

void Art::draw(double scaleX, double scaleY, double left, double top, unsigned char* pixels,
               int width, int height, int stride) const {
  // Drawings of one picture take turns; other pictures have their own mutex.
  std::lock_guard lock(renderMutex_);
  impl_->picture->draw(scaleX, scaleY, left, top, pixels, width, height, stride);
}

Raster Art::rasteriseRegion(double scaleX, double scaleY, const Box& wanted) const {
  Raster raster;
  double left = 0, top = 0;
  // regionPixels sets the size only on success, so a refused region returns a raster with zero
  // width, height and stride.
  if (!regionPixels(bounds_, scaleX, scaleY, wanted, left, top, raster.width, raster.height))
    return raster;
  raster.stride = raster.width * 4;  // ARGB32 rows need no padding
  raster.pixels.assign(static_cast<size_t>(raster.stride) * static_cast<size_t>(raster.height), 0);
  draw(scaleX, scaleY, left, top, raster.pixels.data(), raster.width, raster.height, raster.stride);
  return raster;
}

bool Art::rasteriseRegion(double scaleX, double scaleY, const Box& wanted,
                          std::vector<std::uint32_t>& pixels, int& width, int& height) const {
  double left = 0, top = 0;
  width = height = 0;
  // Clearing keeps the capacity, so a caller that passes the same vector again can avoid a new
  // allocation.
  pixels.clear();
  if (!regionPixels(bounds_, scaleX, scaleY, wanted, left, top, width, height)) {
    width = height = 0;
    return false;
  }
  // A row of ARGB32 words needs no padding.
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  draw(scaleX, scaleY, left, top, reinterpret_cast<unsigned char*>(pixels.data()), width, height,
       width * 4);
  return true;
}

}  // namespace platform
