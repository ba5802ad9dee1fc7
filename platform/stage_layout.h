#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/node.h"

namespace platform {

struct Package;

// The size of the logical stage a scene is laid out on, in stage units.
struct StageSize {
  double width = 1280;
  double height = 800;
  friend bool operator==(const StageSize&, const StageSize&) = default;
};

// Where one node of a scene stands in another layout, and what it shows there: each field left
// empty keeps the scene's own value.
struct NodePlacement {
  std::string path;  // below the scene's root, `/`-separated
  std::optional<double> x, y, scaleX, scaleY;
  std::string art;  // entry name; empty keeps the node's art
};

// A second layout of a scene, on a stage of its own size.
struct StageLayout {
  StageSize stage;
  std::vector<NodePlacement> nodes;
};

// The two layouts of the launcher's scene: its own (landscape, on the 1280 x 800 stage) and,
// when its package has one, the portrait layout for a surface taller than wide. Moving between
// them changes only positions, scales and pictures of the nodes the portrait layout names:
// the tree, its visibility, frames and colours and every handler stay as they are, and going
// back restores the scene's own values exactly.
class StageLayouts {
 public:
  explicit StageLayouts(const Package& launcherScene);

  [[nodiscard]] bool hasPortrait() const { return hasPortrait_; }
  // Whether a surface of this size takes the portrait layout.
  [[nodiscard]] bool portraitFor(int surfaceWidth, int surfaceHeight) const {
    return hasPortrait_ && surfaceHeight > surfaceWidth;
  }
  // Lays `root` (built from the same scene) out; returns the stage size of that layout.
  StageSize apply(Node& root, bool portrait) const;

 private:
  struct Values {
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
    bool setsArt = false;
    int frames = 1;
    std::vector<FrameKey> keys;
  };
  struct Placed {
    std::string path;
    Values own, portrait;
  };
  std::vector<Placed> placed_;
  StageSize portraitStage_;
  bool hasPortrait_ = false;
};

}  // namespace platform
