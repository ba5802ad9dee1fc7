#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/package.h"
#include "platform/svg_check.h"

namespace platform {

// The largest scale art can reach in the app: the stage fitted to a 2560 x 1600 surface (2)
// times the largest zoom (4), times the scales of the scene's own nodes.
inline constexpr double kLargestAppScale = 2.0 * 4.0;
// The most pixels one sprite is rasterised with: larger art is made only for the part that
// shows on a 2560 x 1600 surface, widened to whole tiles.
inline constexpr double kLargestSpritePixels = (2560.0 + 512) * (1600.0 + 512);

// About how many milliseconds rasterising a picture of `cost` takes at `scale` on one core of
// this machine class, for a picture whose viewBox covers `viewArea` user units. The weights
// were measured with the rasteriser: per element, per outline segment, per pixel row an edge
// crosses, per pixel painted, per offscreen layer, layer inside a layer and mask (each the size of
// the whole raster).
[[nodiscard]] double drawMilliseconds(const SvgCost& cost, double viewArea, double scale);

// What a package costs to draw, figured from its scene and its checked art.
struct DrawFigures {
  std::string worstPicture;    // entry of the costliest picture at its largest scale
  double worstPictureMs = 0;   // and its cost
  double packageMs = 0;        // every picture at every scale a node shows it at, summed
  std::uint64_t elements = 0;  // elements drawn, summed over the pictures
  std::uint64_t artNodes = 0;  // nodes that show art on some frame
  double stageAreas = 0;       // their drawn area at zoom 1, in whole stages
};
[[nodiscard]] DrawFigures drawFigures(const Package& package);

// Why a scene whose composing blends `stages` whole stages of pixels is refused (cap `cap`).
[[nodiscard]] std::string blendedStagesFault(double stages, double cap);

// What drawing `node`'s subtree anew at another scale costs, as the first step of a zoom must
// (its later steps are made ahead): each node's costliest picture at that step's scale (zoom
// 1.1) on a 2560 x 1600 surface, summed, and the costliest of them alone.
struct RescaleFigures {
  double ms = 0;
  double worstPictureMs = 0;
  std::string worstPicture;
};
[[nodiscard]] RescaleFigures rescaleFigures(const NodeDesc& node, const Package& package);
// A fault for each of the caps on those figures that `node` (at `path`) is past.
[[nodiscard]] Faults checkRescaleBudget(const NodeDesc& node, const std::string& path,
                                        const Package& package, const PackageLimits& limits);

// A fault for each cap of `limits` the package is past (none when it is within them all): one
// picture, the whole package's drawing, its elements, its layers of art.
[[nodiscard]] Faults checkDrawBudget(const Package& package, const PackageLimits& limits);

}  // namespace platform
