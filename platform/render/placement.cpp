#include "platform/render/placement.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace platform {

namespace {

// Scales are kept on a fine grid so that the same zoom always finds the same sprite.
double onGrid(double scale) { return std::round(scale * 4096.0) / 4096.0; }

// Whole pixels of a raster `extent` user units long at `scale`, as the rasteriser counts them.
double rasterLength(double extent, double scale) { return std::ceil(extent * scale); }

// Pixels on an axis: nearest whole pixel of a far but finite coordinate stays in int range.
int toPixel(double v) { return static_cast<int>(std::lround(std::clamp(v, -1e9, 1e9))); }

constexpr int kTile = 256;

// The tile-aligned part [from, to) of a raster `length` long that covers [lo, hi).
void tileSpan(int lo, int hi, int length, int& from, int& size) {
  const int start = std::max(0, lo / kTile * kTile);
  const int end = std::min(length, (hi + kTile - 1) / kTile * kTile);
  from = start;
  size = end - start;
}

}  // namespace

StageFit StageFit::forSurface(int width, int height, double stageWidth, double stageHeight) {
  StageFit fit;
  fit.stageWidth = stageWidth;
  fit.stageHeight = stageHeight;
  fit.surface = {0, 0, std::max(0, width), std::max(0, height)};
  fit.scale = std::min(fit.surface.width / stageWidth, fit.surface.height / stageHeight);
  const int w = std::min(fit.surface.width, static_cast<int>(std::lround(stageWidth * fit.scale)));
  const int h =
      std::min(fit.surface.height, static_cast<int>(std::lround(stageHeight * fit.scale)));
  fit.stage = {(fit.surface.width - w) / 2, (fit.surface.height - h) / 2, w, h};
  return fit;
}

bool placeArt(const Art& art, const DeviceTransform& t, const PixelRect& visible,
              ArtPlacement& placement) {
  const Box& bounds = art.bounds();
  const double sx = onGrid(std::abs(t.scaleX)), sy = onGrid(std::abs(t.scaleY));
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return false;
  const double w = rasterLength(bounds.width, sx), h = rasterLength(bounds.height, sy);
  if (w > 1e9 || h > 1e9) return false;
  const bool flipX = t.scaleX < 0, flipY = t.scaleY < 0;
  // The device edge where the (mirrored) raster's first column and row lie.
  const double left = t.x + t.scaleX * (flipX ? bounds.x + bounds.width : bounds.x);
  const double top = t.y + t.scaleY * (flipY ? bounds.y + bounds.height : bounds.y);
  placement.x = toPixel(left);
  placement.y = toPixel(top);
  placement.key = SpriteKey{&art, flipX ? -sx : sx, flipY ? -sy : sy, {}, {}};
  const double whole = w * h;
  // Positions lie within +-1e9 and lengths within 1e9, so right and bottom edges fit in an int.
  placement.rasterWidth = static_cast<int>(w);
  placement.rasterHeight = static_cast<int>(h);
  const PixelRect onDevice =
      PixelRect{placement.x, placement.y, placement.rasterWidth, placement.rasterHeight}
          .intersected(visible);
  if (onDevice.empty()) return false;
  if (whole <= kWholeRasterPixels) return true;
  // Only the part that shows, in unmirrored raster pixels, widened to whole tiles so that small
  // moves keep finding it.
  const int W = placement.rasterWidth, H = placement.rasterHeight;
  int colLo = onDevice.x - placement.x, colHi = onDevice.right() - placement.x;
  int rowLo = onDevice.y - placement.y, rowHi = onDevice.bottom() - placement.y;
  if (flipX) std::tie(colLo, colHi) = std::pair{W - colHi, W - colLo};
  if (flipY) std::tie(rowLo, rowHi) = std::pair{H - rowHi, H - rowLo};
  PixelRect& region = placement.key.region;
  tileSpan(colLo, colHi, W, region.x, region.width);
  tileSpan(rowLo, rowHi, H, region.y, region.height);
  return !region.empty();
}

Sprite rasteriseSprite(const Art& art, const SpriteKey& key, bool crop) {
  const Box& bounds = art.bounds();
  const double sx = std::abs(key.scaleX), sy = std::abs(key.scaleY);
  const bool flipX = key.scaleX < 0, flipY = key.scaleY < 0;
  const Box user = key.region.empty()
                       ? bounds
                       : Box{bounds.x + key.region.x / sx, bounds.y + key.region.y / sy,
                             key.region.width / sx, key.region.height / sy};
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;
  if (!art.rasteriseRegion(sx, sy, user, pixels, width, height)) return {};
  Sprite sprite = makeSprite(std::move(pixels), width, height, flipX, flipY, crop);
  if (key.region.empty()) return sprite;
  // Place the part within the (mirrored) full raster.
  const int W = static_cast<int>(rasterLength(bounds.width, sx));
  const int H = static_cast<int>(rasterLength(bounds.height, sy));
  sprite.left += flipX ? W - key.region.x - width : key.region.x;
  sprite.top += flipY ? H - key.region.y - height : key.region.y;
  return sprite;
}

}  // namespace platform
