#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/art.h"
#include "platform/color_transform.h"
#include "platform/render/effect_frame.h"
#include "platform/render/placement.h"

namespace platform {

class Node;

// The answer a window shell gives to a tap that reaches a handler: the tapped button dips and
// springs back, and whatever the tap put on or coloured in place sparkles briefly. It keeps its
// own clock-free state: the shell passes the time (milliseconds on any steady clock), asks for
// the frame to draw and for when the next one is due, and draws nothing more once that is
// nullopt. Shared by every window shell; the headless driver uses none and shows the final
// state.
class TapFeedback {
 public:
  static constexpr double kDipMs = 150;
  static constexpr double kPressMs = 45;  // the dip's way down; the rest springs back
  static constexpr double kDipDepth = 0.1;
  static constexpr double kSparkleMs = 300;  // one star's life
  static constexpr double kSparkleStaggerMs = 40;
  static constexpr int kStarsPerSparkle = 5;
  static constexpr double kFrameMs = 1000.0 / 60;

  // Before a tap is dispatched: remembers where every visible node draws what.
  void beforeTap(const Node& root);
  // After the tap reached the handler connected to the node `connected` (its id): dips that
  // node, and sparkles over the art that changed picture in place (a garment put on, a tint
  // given) outside the tapped node itself. Panels that open, zoom and moves do not sparkle.
  void afterTap(const Node& root, std::uint64_t connected, double nowMs);

  // What to draw at `nowMs`; effects that have ended are dropped.
  [[nodiscard]] EffectFrame frameAt(double nowMs);
  // Milliseconds until the next frame is due, or nullopt when nothing is left to draw (the
  // frame without effects counts as one more frame to draw after the last effect).
  [[nodiscard]] std::optional<double> nextFrameIn(double nowMs) const;
  [[nodiscard]] bool active() const { return !dips_.empty() || !sparkles_.empty(); }

 private:
  struct Seen {
    DeviceTransform transform;  // in stage units
    const Art* art = nullptr;
    ColorTransform color;
  };
  struct Dip {
    std::uint64_t node = 0;
    double start = 0;
  };
  struct Sparkle {
    Box area;
    double start = 0;
    std::uint32_t seed = 0;
  };

  std::unordered_map<std::uint64_t, Seen> before_;
  std::vector<Dip> dips_;
  std::vector<Sparkle> sparkles_;
  std::uint32_t taps_ = 0;
  double lastFrame_ = -1e300;
};

// A tap at stage point (x, y) with feedback: hit test, remember the stage, dispatch, then the
// dip and sparkle. Returns whether a handler ran (the shell then plays its tap sound).
bool tapWithFeedback(Node& root, double x, double y, TapFeedback& feedback, double nowMs);

// The dip's scale `elapsedMs` into it: down to 1 - depth, then back with a small overshoot.
[[nodiscard]] double dipScale(double elapsedMs);

}  // namespace platform
