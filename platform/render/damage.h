#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/pixel_rect.h"
#include "platform/render/sprite.h"

namespace platform {

// One picture of a drawn frame, bottom first in a display list.
struct DisplayItem {
  std::uint64_t node = 0;  // the id of the node that shows it
  int x = 0, y = 0;        // device pixel of the sprite's pixel (0, 0)
  PixelRect rect;          // what it covers on the device, clipped to the stage
  std::shared_ptr<const Sprite> sprite;
};

// The device rectangles whose picture differs between two display lists: items added, removed,
// moved, redrawn or restacked, each with its old and new rectangle.
[[nodiscard]] std::vector<PixelRect> changedRects(const std::vector<DisplayItem>& before,
                                                  const std::vector<DisplayItem>& after);

// Merges rectangles into at most `maxCount` pairwise disjoint ones that cover them all,
// joining neighbours where that adds little area.
[[nodiscard]] std::vector<PixelRect> mergeRects(std::vector<PixelRect> rects, std::size_t maxCount);

}  // namespace platform
