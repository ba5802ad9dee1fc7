#include "platform/render/sprite.h"

#include <array>
#include <cstring>

namespace platform {

namespace {

std::uint32_t alphaOf(std::uint32_t pixel) { return pixel >> 24; }

// Lists the covered runs of every row and whether the sprite is solid.
void findRuns(Sprite& sprite) {
  sprite.runs.clear();
  sprite.rowRuns.assign(static_cast<std::size_t>(sprite.height) + 1, 0);
  bool solid = sprite.width > 0 && sprite.height > 0;
  for (int row = 0; row < sprite.height; ++row) {
    sprite.rowRuns[static_cast<std::size_t>(row)] = static_cast<std::uint32_t>(sprite.runs.size());
    const std::uint32_t* line = sprite.pixels.data() + static_cast<std::size_t>(row) * sprite.width;
    int col = 0;
    while (col < sprite.width) {
      const std::uint32_t a = alphaOf(line[col]);
      if (a == 0) {
        solid = false;
        ++col;
        continue;
      }
      const bool opaque = a == 255;
      solid = solid && opaque;
      const int start = col;
      while (col < sprite.width && alphaOf(line[col]) != 0 && (alphaOf(line[col]) == 255) == opaque)
        ++col;
      sprite.runs.push_back(
          {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(col - start), opaque});
    }
  }
  sprite.rowRuns[static_cast<std::size_t>(sprite.height)] =
      static_cast<std::uint32_t>(sprite.runs.size());
  sprite.solid = solid;
}

std::uint32_t pixelAt(const Raster& raster, int col, int row) {
  std::uint32_t p;
  std::memcpy(&p, raster.pixels.data() + static_cast<std::size_t>(row) * raster.stride + col * 4,
              4);
  return p;
}

}  // namespace

Sprite makeSprite(const Raster& raster, bool flipX, bool flipY, bool crop) {
  Sprite sprite;
  if (raster.width <= 0 || raster.height <= 0 || raster.width > 65535) return sprite;
  // Bounding box of the covered pixels, in raster coordinates.
  int left = 0, top = 0, right = raster.width, bottom = raster.height;
  if (crop) {
    left = raster.width, top = raster.height, right = 0, bottom = 0;
    for (int row = 0; row < raster.height; ++row)
      for (int col = 0; col < raster.width; ++col)
        if (alphaOf(pixelAt(raster, col, row)) != 0) {
          left = std::min(left, col);
          right = std::max(right, col + 1);
          top = std::min(top, row);
          bottom = std::max(bottom, row + 1);
        }
    if (right <= left) return sprite;
  }
  sprite.width = right - left;
  sprite.height = bottom - top;
  sprite.left = flipX ? raster.width - right : left;
  sprite.top = flipY ? raster.height - bottom : top;
  sprite.pixels.resize(static_cast<std::size_t>(sprite.width) * sprite.height);
  for (int row = 0; row < sprite.height; ++row) {
    const int srcRow = flipY ? bottom - 1 - row : top + row;
    std::uint32_t* out = sprite.pixels.data() + static_cast<std::size_t>(row) * sprite.width;
    const std::uint8_t* in =
        raster.pixels.data() + static_cast<std::size_t>(srcRow) * raster.stride + left * 4;
    if (!flipX) {
      std::memcpy(out, in, static_cast<std::size_t>(sprite.width) * 4);
    } else {
      for (int col = 0; col < sprite.width; ++col)
        std::memcpy(&out[sprite.width - 1 - col], in + col * 4, 4);
    }
  }
  findRuns(sprite);
  return sprite;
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
