#include "platform/render/effect_sprites.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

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
  for (int j = 0; j < height; ++j) {
    const double sy = (j + 0.5 - originY) / scale - 0.5;
    const int y0 = static_cast<int>(std::floor(sy));
    const double fy = sy - y0;
    if (y0 + 1 < 0 || y0 >= source.height) continue;
    for (int i = 0; i < width; ++i) {
      const double sx = (i + 0.5 - originX) / scale - 0.5;
      const int x0 = static_cast<int>(std::floor(sx));
      if (x0 + 1 < 0 || x0 >= source.width) continue;
      const double fx = sx - x0;
      const std::uint32_t p00 = at(x0, y0), p10 = at(x0 + 1, y0);
      const std::uint32_t p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
      if ((p00 | p10 | p01 | p11) == 0) continue;
      std::uint32_t out = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const double top = channel(p00, shift) * (1 - fx) + channel(p10, shift) * fx;
        const double bottom = channel(p01, shift) * (1 - fx) + channel(p11, shift) * fx;
        const double v = top * (1 - fy) + bottom * fy;
        out |= static_cast<std::uint32_t>(std::lround(v)) << shift;
      }
      pixels[static_cast<std::size_t>(j) * width + i] = out;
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
      const double d = std::sqrt(x * x + y * y) / 0.6;
      const double glow = d < 1 ? 0.45 * (1 - d) * (1 - d) : 0;
      // A white star over a warm glow, source-over.
      const double a = star + glow * (1 - star);
      const double r = star + glow * (1 - star);
      const double g = star * 0.98 + glow * 0.86 * (1 - star);
      const double b = star * 0.85 + glow * 0.45 * (1 - star);
      if (a > 0)
        pixels[static_cast<std::size_t>(j) * size + i] =
            pack(a * opacity, r * opacity, g * opacity, b * opacity);
    }
  return makeSprite(std::move(pixels), size, size, false, false, false);
}

}  // namespace platform
