#pragma once

#include <cstdint>

#include "platform/render/pixel_rect.h"
#include "platform/render/sprite.h"

namespace platform {

// A view of a frame of ARGB32 pixels; `stride` counts pixels.
struct FrameView {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
};

// Fills `rect` (clipped to the frame) with one colour.
void fillRect(FrameView frame, PixelRect rect, std::uint32_t colour);

// Draws `sprite` source-over with its pixel (0, 0) on frame pixel (x, y), touching only `clip`.
void blendSprite(FrameView frame, const Sprite& sprite, int x, int y, PixelRect clip);

}  // namespace platform
