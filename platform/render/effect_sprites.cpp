#include "platform/render/effect_sprites.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Premultiplied straight-alpha colour in 0..1 to a word.
std::uint32_t pack(double a, double r, double g, double b) {
  const auto byte = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

Sprite scaledSprite(const Sprite& source, double scale, double originX, double originY, int width,
                    int height) {
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0 || !(scale > 0))
    return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
  const auto at = [&source](int x, int y) -> std::uint32_t {
    if (x < 0 || y < 0 || x >= source.width || y >= source.height) return 0;
    return source.pixels[static_cast<std::size_t>(y) * source.width + x];
  };
  // Where each result column samples, and its weight in 1/256ths, found once for all rows.
  std::vector<int> column(static_cast<std::size_t>(width));
  std::vector<std::uint32_t> columnWeight(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) {
    const double sx = (i + 0.5 - originX) / scale - 0.5;
    column[static_cast<std::size_t>(i)] = static_cast<int>(std::floor(sx));
    columnWeight[static_cast<std::size_t>(i)] =
        static_cast<std::uint32_t>(std::lround((sx - std::floor(sx)) * 256));
  }
  // Two channels at a time: red and blue in one word, alpha and green in another.
  const auto lerp = [](std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t rb = ((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8 & 0xFF00FFu;
    const std::uint32_t ag =
        (((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
  };
  for (int j = 0; j < height; ++j) {
    const double sy = (j + 0.5 - originY) / scale - 0.5;
    const int y0 = static_cast<int>(std::floor(sy));
    if (y0 + 1 < 0 || y0 >= source.height) continue;
    const auto wy = static_cast<std::uint32_t>(std::lround((sy - y0) * 256));
    std::uint32_t* out = pixels.data() + static_cast<std::size_t>(j) * width;
    for (int i = 0; i < width; ++i) {
      const int x0 = column[static_cast<std::size_t>(i)];
      if (x0 + 1 < 0 || x0 >= source.width) continue;
      const std::uint32_t wx = columnWeight[static_cast<std::size_t>(i)];
      const std::uint32_t top = lerp(at(x0, y0), at(x0 + 1, y0), wx);
      const std::uint32_t bottom = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), wx);
      out[i] = lerp(top, bottom, wy);
    }
  }
  return makeSprite(std::move(pixels), width, height, false, false, false);
}

Sprite sparkleSprite(int radius, double opacity) {
  radius = std::max(1, radius);
  const int size = 2 * radius + 1;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, 0);
  constexpr int kSamples = 3;  // per axis, for smooth edges
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      double star = 0;
      for (int sj = 0; sj < kSamples; ++sj)
        for (int si = 0; si < kSamples; ++si) {
          const double x = (i - radius + (si + 0.5) / kSamples - 0.5) / radius;
          const double y = (j - radius + (sj + 0.5) / kSamples - 0.5) / radius;
          // An astroid: four slender points meeting in a bright middle.
          if (std::cbrt(x * x) + std::cbrt(y * y) <= 1) star += 1.0 / (kSamples * kSamples);
        }
      const double x = static_cast<double>(i - radius) / radius;
      const double y = static_cast<double>(j - radius) / radius;
      const double d = std::sqrt(x * x + y * y) / 0.7;
      const double glow = d < 1 ? 0.6 * (1 - d) * (1 - d) : 0;
      // A pale gold star over a golden glow, source-over: it reads as light, not as the white
      // stars some backgrounds are drawn with.
      const double a = star + glow * (1 - star);
      const double r = star + glow * (1 - star);
      const double g = star * 0.96 + glow * 0.78 * (1 - star);
      const double b = star * 0.72 + glow * 0.25 * (1 - star);
      if (a > 0)
        pixels[static_cast<std::size_t>(j) * size + i] =
            pack(a * opacity, r * opacity, g * opacity, b * opacity);
    }
  return makeSprite(std::move(pixels), size, size, false, false, false);
}

}  // namespace platform
