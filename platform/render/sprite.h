#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/art.h"
#include "platform/color_transform.h"

namespace platform {

// A rasterised picture ready to blend: premultiplied ARGB32 (0xAARRGGBB in native order),
// cropped to the pixels it covers, with each row's covered runs listed so that blending skips
// transparent pixels and copies opaque ones.
struct Sprite {
  struct Run {
    std::uint16_t x = 0;
    std::uint16_t length = 0;
    bool opaque = false;
  };
  int left = 0, top = 0;  // position of pixel (0, 0) within the uncropped raster
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // width * height, rows packed
  std::vector<Run> runs;
  std::vector<std::uint32_t> rowRuns;  // runs of row r: rowRuns[r] .. rowRuns[r + 1]
  bool solid = false;                  // every pixel opaque

  [[nodiscard]] std::size_t bytes() const {
    return sizeof(Sprite) + pixels.size() * 4 + runs.size() * sizeof(Run) + rowRuns.size() * 4;
  }
};

// A sprite of a raster of packed ARGB32 words, `width` by `height` (taken over, not copied),
// mirrored horizontally and/or vertically when asked, and with `crop` cut down to the pixels it
// covers (`left`/`top` are then relative to the mirrored raster).
[[nodiscard]] Sprite makeSprite(std::vector<std::uint32_t> pixels, int width, int height,
                                bool flipX, bool flipY, bool crop = true);

// The pixels of `sprite` in its translucent runs: those composing must blend.
[[nodiscard]] std::uint64_t blendedPixels(const Sprite& sprite);

// The sprite drawn through `color`: each straight channel c becomes
// clamp(floor(c * multiplier + offset), 0, 255), alpha by its own pair.
[[nodiscard]] Sprite tintedSprite(const Sprite& base, const ColorTransform& color);

}  // namespace platform
