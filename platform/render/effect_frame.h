#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// What the tap feedback adds to one frame on top of the display tree. Purely presentational:
// the tree, the game and the dump never see it; a shell that draws none shows the same state.
struct EffectFrame {
  // A node whose whole subtree is drawn scaled by `scale` about the centre of what it draws.
  struct Dip {
    std::uint64_t node = 0;
    double scale = 1;
    friend bool operator==(const Dip&, const Dip&) = default;
  };
  // A star of light at stage point (x, y), `radius` stage units, drawn over everything.
  struct Sparkle {
    double x = 0, y = 0, radius = 0, opacity = 0;
    friend bool operator==(const Sparkle&, const Sparkle&) = default;
  };
  std::vector<Dip> dips;
  std::vector<Sparkle> sparkles;

  [[nodiscard]] bool empty() const { return dips.empty() && sparkles.empty(); }
  friend bool operator==(const EffectFrame&, const EffectFrame&) = default;
};

}  // namespace platform
