#pragma once

#include "platform/render/sprite.h"

namespace platform {

// `source` resampled (bilinear, premultiplied) so that its pixel (0, 0) lands at `originX`,
// `originY` in the result's coordinates scaled by `scale`: result pixel (i, j) shows the source
// point ((i + 0.5 - originX) / scale - 0.5, (j + 0.5 - originY) / scale - 0.5). The result is
// `width` by `height`.
[[nodiscard]] Sprite scaledSprite(const Sprite& source, double scale, double originX,
                                  double originY, int width, int height);

// A four-pointed star of light with a soft glow, `radius` pixels from its centre to a point's
// tip, at `opacity`; its centre is the middle of pixel (radius, radius).
[[nodiscard]] Sprite sparkleSprite(int radius, double opacity);

}  // namespace platform
