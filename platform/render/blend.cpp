/*
 * Draws into a frame of 32-bit pixels by filling rectangles and blending sprites stored as runs
 * per row. Both clip to the frame before they write. Opaque runs are copied whole, others are
 * blended pixel by pixel, and pixels in no run keep what the frame held.
 */
#include "platform/render/blend.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// dst * (255 - alpha of src) / 255 + src, two channels at a time (premultiplied source-over).
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t inverse = 255 - (src >> 24);
  // Adding 128, then the sum's own high byte, divides by 255 with rounding: channel 200 at inverse
  // 127 gives 25400, then 25528, then 25627, whose high byte is 100. Each product fits its 16
  // bits, so channels never carry into each other.
  std::uint32_t rb = (dst & 0x00FF00FFu) * inverse + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * inverse + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return src + (rb | ag);
}

}  // namespace

void fillRect(FrameView frame, PixelRect rect, std::uint32_t colour) {
  rect = rect.intersected({0, 0, frame.width, frame.height});
  for (int row = rect.y; row < rect.bottom(); ++row) {
    std::uint32_t* line = frame.pixels + static_cast<std::ptrdiff_t>(row) * frame.stride + rect.x;
    std::fill(line, line + rect.width, colour);
  }
}

void blendSprite(FrameView frame, const Sprite& sprite, int x, int y, PixelRect clip) {
  clip = clip.intersected({0, 0, frame.width, frame.height})
             .intersected({x, y, sprite.width, sprite.height});
  if (clip.empty()) return;
  // Columns of the sprite that fall inside the clip.
  const int from = clip.x - x, to = clip.right() - x;
  for (int row = clip.y; row < clip.bottom(); ++row) {
    const int spriteRow = row - y;
    const std::uint32_t* src =
        sprite.pixels.data() + static_cast<std::ptrdiff_t>(spriteRow) * sprite.width;
    std::uint32_t* dst = frame.pixels + static_cast<std::ptrdiff_t>(row) * frame.stride + x;
    // Row n owns the runs from rowRuns[n] up to rowRuns[n + 1], so equal entries mean an empty
    // row.
    const std::uint32_t end = sprite.rowRuns[static_cast<std::size_t>(spriteRow) + 1];
    for (std::uint32_t r = sprite.rowRuns[static_cast<std::size_t>(spriteRow)]; r < end; ++r) {
      const Sprite::Run& run = sprite.runs[r];
      // Runs count columns from the sprite's left edge: drawn at x = -3, a run at 1 of length 5
      // keeps columns 3 to 5.
      const int start = std::max<int>(run.x, from);
      const int stop = std::min<int>(run.x + run.length, to);
      if (start >= stop) continue;
      if (run.opaque) {
        std::memcpy(dst + start, src + start, static_cast<std::size_t>(stop - start) * 4);
      } else {
        for (int col = start; col < stop; ++col) dst[col] = over(src[col], dst[col]);
      }
    }
  }
}

}  // namespace platform
