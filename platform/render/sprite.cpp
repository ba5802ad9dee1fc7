#include "platform/render/sprite.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

std::uint32_t alphaOf(std::uint32_t pixel) { return pixel >> 24; }

// Lists the covered runs of every row and whether the sprite is solid. Alpha is the top byte, so
// a whole word below 0x01000000 is transparent and one at or above 0xFF000000 opaque: each run
// is found by one tight comparison loop.
void findRuns(Sprite& sprite) {
  constexpr std::uint32_t kSomeAlpha = 0x01000000u, kFullAlpha = 0xFF000000u;
  sprite.runs.clear();
  sprite.rowRuns.assign(static_cast<std::size_t>(sprite.height) + 1, 0);
  bool solid = sprite.width > 0 && sprite.height > 0;
  const int width = sprite.width;
  for (int row = 0; row < sprite.height; ++row) {
    sprite.rowRuns[static_cast<std::size_t>(row)] = static_cast<std::uint32_t>(sprite.runs.size());
    const std::uint32_t* line = sprite.pixels.data() + static_cast<std::size_t>(row) * width;
    int col = 0;
    for (;;) {
      const int clearFrom = col;
      while (col < width && line[col] < kSomeAlpha) ++col;
      solid = solid && col == clearFrom;
      if (col == width) break;
      const int start = col;
      const bool opaque = line[col] >= kFullAlpha;
      if (opaque) {
        while (col < width && line[col] >= kFullAlpha) ++col;
      } else {
        while (col < width && line[col] >= kSomeAlpha && line[col] < kFullAlpha) ++col;
        solid = false;
      }
      sprite.runs.push_back(
          {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(col - start), opaque});
    }
  }
  sprite.rowRuns[static_cast<std::size_t>(sprite.height)] =
      static_cast<std::uint32_t>(sprite.runs.size());
  sprite.solid = solid;
}

// Bounding box of the covered pixels; false when there are none. Only the transparent margins
// and one covered pixel at each end of a row are read.
bool coveredBox(const std::vector<std::uint32_t>& pixels, int width, int height, int& left,
                int& top, int& right, int& bottom) {
  left = width, top = height, right = 0, bottom = 0;
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* line = pixels.data() + static_cast<std::size_t>(row) * width;
    int first = 0;
    while (first < width && alphaOf(line[first]) == 0) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (alphaOf(line[last]) == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last + 1);
    top = std::min(top, row);
    bottom = row + 1;
  }
  return right > left;
}

}  // namespace

Sprite makeSprite(std::vector<std::uint32_t> pixels, int width, int height, bool flipX, bool flipY,
                  bool crop) {
  Sprite sprite;
  if (width <= 0 || height <= 0 || width > 65535 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return sprite;
  // Bounding box of the covered pixels, in raster coordinates.
  int left = 0, top = 0, right = width, bottom = height;
  if (crop && !coveredBox(pixels, width, height, left, top, right, bottom)) return sprite;
  sprite.width = right - left;
  sprite.height = bottom - top;
  sprite.left = flipX ? width - right : left;
  sprite.top = flipY ? height - bottom : top;
  // Crop in place: each row moves to an earlier or the same place.
  if (sprite.width != width || sprite.height != height) {
    for (int row = 0; row < sprite.height; ++row)
      std::memmove(pixels.data() + static_cast<std::size_t>(row) * sprite.width,
                   pixels.data() + static_cast<std::size_t>(top + row) * width + left,
                   static_cast<std::size_t>(sprite.width) * 4);
    pixels.resize(static_cast<std::size_t>(sprite.width) * sprite.height);
  }
  const auto rowAt = [&](int row) {
    return pixels.begin() + static_cast<std::ptrdiff_t>(row) * sprite.width;
  };
  if (flipX)
    for (int row = 0; row < sprite.height; ++row) std::reverse(rowAt(row), rowAt(row + 1));
  if (flipY)
    for (int row = 0; row < sprite.height / 2; ++row)
      std::swap_ranges(rowAt(row), rowAt(row + 1), rowAt(sprite.height - 1 - row));
  sprite.pixels = std::move(pixels);
  findRuns(sprite);
  return sprite;
}

std::uint64_t blendedPixels(const Sprite& sprite) {
  std::uint64_t pixels = 0;
  for (const Sprite::Run& run : sprite.runs)
    if (!run.opaque) pixels += run.length;
  return pixels;
}

Sprite tintedSprite(const Sprite& base, const ColorTransform& color) {
  // Each channel's result depends on its straight value alone: one table per channel.
  std::array<std::array<std::uint8_t, 256>, 4> table{};
  const double multipliers[4] = {color.blueMultiplier, color.greenMultiplier, color.redMultiplier,
                                 color.alphaMultiplier};
  const double offsets[4] = {color.blueOffset, color.greenOffset, color.redOffset,
                             color.alphaOffset};
  for (std::size_t ch = 0; ch < 4; ++ch)
    for (int c = 0; c < 256; ++c)
      table[ch][static_cast<std::size_t>(c)] =
          ColorTransform::apply(static_cast<std::uint8_t>(c), multipliers[ch], offsets[ch]);
  bool sameAlpha = true;
  for (std::size_t a = 0; a < 256; ++a) sameAlpha = sameAlpha && table[3][a] == a;

  const auto tint = [&](std::uint32_t pixel) {
    const std::uint32_t a = alphaOf(pixel);
    const std::uint32_t newAlpha = table[3][a];
    std::uint32_t result = newAlpha << 24;
    for (std::uint32_t ch = 0; ch < 3; ++ch) {
      const std::uint32_t premultiplied = (pixel >> (ch * 8)) & 0xFF;
      const std::uint32_t straight = a ? std::min(255u, (premultiplied * 255 + a / 2) / a) : 0;
      const std::uint32_t mapped = table[ch][straight];
      result |= ((mapped * newAlpha + 127) / 255) << (ch * 8);
    }
    return result;
  };

  if (!sameAlpha) {
    Sprite out = base;
    for (std::uint32_t& pixel : out.pixels) pixel = tint(pixel);
    findRuns(out);
    return out;
  }
  // The usual tint keeps alpha: the runs stay as they are, transparent pixels stay zero and an
  // opaque pixel is three table lookups; only edge pixels need the division.
  Sprite out;
  out.left = base.left;
  out.top = base.top;
  out.width = base.width;
  out.height = base.height;
  out.runs = base.runs;
  out.rowRuns = base.rowRuns;
  out.solid = base.solid;
  out.pixels.assign(base.pixels.size(), 0);
  for (int row = 0; row < base.height; ++row) {
    const std::size_t offset = static_cast<std::size_t>(row) * static_cast<std::size_t>(base.width);
    const std::uint32_t* in = base.pixels.data() + offset;
    std::uint32_t* to = out.pixels.data() + offset;
    const std::uint32_t end = base.rowRuns[static_cast<std::size_t>(row) + 1];
    for (std::uint32_t r = base.rowRuns[static_cast<std::size_t>(row)]; r < end; ++r) {
      const Sprite::Run& run = base.runs[r];
      const int stop = run.x + run.length;
      if (!run.opaque) {
        for (int col = run.x; col < stop; ++col) to[col] = tint(in[col]);
        continue;
      }
      for (int col = run.x; col < stop; ++col) {
        const std::uint32_t p = in[col];
        to[col] = 0xFF000000u | std::uint32_t{table[2][(p >> 16) & 0xFF]} << 16 |
                  std::uint32_t{table[1][(p >> 8) & 0xFF]} << 8 | table[0][p & 0xFF];
      }
    }
  }
  return out;
}

}  // namespace platform
