#pragma once

#include "platform/art.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/sprite_cache.h"

namespace platform {

// The logical stage that scenes are laid out on, unless a layout chooses another size.
inline constexpr double kStageWidth = 1280;
inline constexpr double kStageHeight = 800;

// Where a node's local space lands on the device: device = (x, y) + (scaleX, scaleY) * local.
struct DeviceTransform {
  double x = 0, y = 0, scaleX = 1, scaleY = 1;
  // The transform of a child at (childX, childY) with scale (childScaleX, childScaleY).
  [[nodiscard]] DeviceTransform child(double childX, double childY, double childScaleX,
                                      double childScaleY) const {
    return {x + scaleX * childX, y + scaleY * childY, scaleX * childScaleX, scaleY * childScaleY};
  }
};

// The stage fitted into a device surface: one uniform scale, centred, bars around it.
struct StageFit {
  double scale = 1;
  double stageWidth = kStageWidth, stageHeight = kStageHeight;  // in stage units
  PixelRect stage;    // where the stage lies on the device
  PixelRect surface;  // the whole device surface
  [[nodiscard]] static StageFit forSurface(int width, int height, double stageWidth = kStageWidth,
                                           double stageHeight = kStageHeight);
  [[nodiscard]] DeviceTransform root() const {
    return {static_cast<double>(stage.x), static_cast<double>(stage.y), scale, scale};
  }
};

// Where and how one art is drawn: the untinted sprite's key and the device pixel of the
// (mirrored) full raster's pixel (0, 0).
struct ArtPlacement {
  SpriteKey key;
  int x = 0, y = 0;
  int rasterWidth = 0, rasterHeight = 0;
};

// Rasters larger than this (in pixels) are made only for the part that shows on the device.
inline constexpr double kWholeRasterPixels = 4.0 * 1024 * 1024;

// Places `art` drawn through `transform`, keeping only the part inside `visible` when the whole
// raster would be large. False when nothing of it can show.
[[nodiscard]] bool placeArt(const Art& art, const DeviceTransform& transform,
                            const PixelRect& visible, ArtPlacement& placement);

// Makes the untinted sprite for `key` (as placeArt made it) at the position the placement
// expects. With `crop` false the sprite keeps its transparent pixels.
[[nodiscard]] Sprite rasteriseSprite(const Art& art, const SpriteKey& key, bool crop);

}  // namespace platform
