/*
 * Turns a tap into short-lived visual effects and works out how they look at a given time.
 * tapWithFeedback finds the node whose handler will answer, has beforeTap record what the visible
 * nodes draw, dispatches the tap, then has afterTap compare the new tree with that record. The
 * results are kept as dips and sparkles with start times. frameAt turns them into scales and stars
 * and drops those that have ended, so nextFrameIn goes quiet only after frameAt has run past the
 * last one.
 */
#include "platform/feedback/tap_feedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/node.h"
#include "platform/taps.h"

namespace platform {

namespace {

constexpr std::size_t kMostDips = 4;
constexpr std::size_t kMostSparkles = 3;

// Exact comparison is enough: a node that nothing moved gets the same doubles again from the same
// arithmetic.
bool sameTransform(const DeviceTransform& a, const DeviceTransform& b) {
  return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY;
}

// The stage box that `art` covers when drawn through `t`.
Box stageBox(const Art& art, const DeviceTransform& t) {
  // A negative scale mirrors the art and swaps its edges, hence the min and abs: bounds from 0 to
  // 10 at scale -1 and offset 50 give edges 50 and 40, so a box at 40 of width 10.
  const Box& b = art.bounds();
  const double x0 = t.x + t.scaleX * b.x, x1 = t.x + t.scaleX * (b.x + b.width);
  const double y0 = t.y + t.scaleY * b.y, y1 = t.y + t.scaleY * (b.y + b.height);
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// An empty box counts as nothing, so a union can start from a default Box without pulling in the
// point (0, 0).
Box united(const Box& a, const Box& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
          std::max(a.y + a.height, b.y + b.height) - y};
}

// Visits every node that shows on stage with its stage transform and combined colour; a visitor
// that returns false skips the node's subtree.
template <typename Visit>
void walkVisible(const Node& node, const DeviceTransform& parent, const ColorTransform& parentColor,
                 Visit& visit) {
  if (!node.visible()) return;
  const DeviceTransform t = parent.child(node.x(), node.y(), node.scaleX(), node.scaleY());
  // Flattened on one axis, the node covers no area, so it is skipped with its children.
  if (t.scaleX == 0 || t.scaleY == 0) return;
  const ColorTransform color = node.colorTransform().combinedWith(parentColor);
  if (!visit(node, t, color)) return;
  for (const auto& child : node.children()) walkVisible(*child, t, color, visit);
}

// A small generator of its own, so that feedback never draws from the game's random source.
double unitFrom(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1.
  return (state >> 8) * (1.0 / 16777216.0);
}

}  // namespace

// With a depth of 0.1, the scale reaches 0.9 at 45 ms, is back at 1 at 80 ms (u = 1/3, where the
// cosine is 0), swells to about 1.019 at 115 ms (u = 2/3) and rests at 1 from 150 ms on. Both
// branches give 0.9 at 45 ms, so the curve has no jump.
double dipScale(double elapsedMs) {
  constexpr double kDepth = TapFeedback::kDipDepth;
  if (elapsedMs <= 0 || elapsedMs >= TapFeedback::kDipMs) return 1;
  if (elapsedMs < TapFeedback::kPressMs) {
    const double u = elapsedMs / TapFeedback::kPressMs;
    return 1 - kDepth * (1 - (1 - u) * (1 - u));  // eases into the bottom
  }
  // A damped spring: back through 1 a third of the way, a small overshoot, then rest.
  const double u =
      (elapsedMs - TapFeedback::kPressMs) / (TapFeedback::kDipMs - TapFeedback::kPressMs);
  return 1 - kDepth * std::cos(1.5 * std::numbers::pi * u) * std::pow(1 - u, 1.5);
}

void TapFeedback::beforeTap(const Node& root) {
  // A tap that no handler took leaves its record behind, since afterTap is then not called.
  before_.clear();
  auto remember = [this](const Node& node, const DeviceTransform& t, const ColorTransform& color) {
    // Keyed by id, because the handler may destroy nodes. The art pointer is later only compared,
    // never followed.
    before_[node.id()] = Seen{t, node.art(), color};
    return true;
  };
  walkVisible(root, DeviceTransform{}, ColorTransform{}, remember);
}

void TapFeedback::afterTap(const Node& root, std::uint64_t connected, double nowMs) {
  ++taps_;
  // A second tap on the same node restarts its dip. New dips go to the back, so the one dropped at
  // the limit is the oldest.
  const auto same = std::find_if(dips_.begin(), dips_.end(),
                                 [connected](const Dip& d) { return d.node == connected; });
  if (same != dips_.end()) dips_.erase(same);
  if (dips_.size() >= kMostDips) dips_.erase(dips_.begin());
  dips_.push_back({connected, nowMs});

  Box changed;
  auto compare = [&](const Node& node, const DeviceTransform& t, const ColorTransform& color) {
    // Returning false also leaves out everything below the button.
    if (node.id() == connected) return false;  // the button's own picture is its answer
    const Art* art = node.art();
    if (!art) return true;
    const auto found = before_.find(node.id());
    // A node missing from the record has just appeared, and one with another transform was moved
    // or zoomed. Neither sparkles, but their children are still compared.
    if (found == before_.end() || !sameTransform(found->second.transform, t)) return true;
    // A node that had no art before counts as changed too, as its recorded pointer is null.
    if (found->second.art != art || !(found->second.color == color))
      changed = united(changed, stageBox(*art, t));
    return true;
  };
  walkVisible(root, DeviceTransform{}, ColorTransform{}, compare);
  before_.clear();
  if (changed.empty()) return;
  if (sparkles_.size() >= kMostSparkles) sparkles_.erase(sparkles_.begin());
  // The seed is stored rather than the stars: frameAt rebuilds the same stars from it on every
  // frame, and the tap count varies it between taps.
  sparkles_.push_back({changed, nowMs, 0x9E3779B9u * taps_ + 1});
}

EffectFrame TapFeedback::frameAt(double nowMs) {
  // The last of the 5 stars starts at 4 * 40 = 160 ms and lives 300 ms, so a sparkle ends at 460
  // ms.
  constexpr double kSparkleEnd = (kStarsPerSparkle - 1) * kSparkleStaggerMs + kSparkleMs;
  std::erase_if(dips_, [nowMs](const Dip& d) { return nowMs - d.start >= kDipMs; });
  std::erase_if(sparkles_, [nowMs](const Sparkle& s) { return nowMs - s.start >= kSparkleEnd; });
  lastFrame_ = nowMs;

  EffectFrame frame;
  for (const Dip& d : dips_) {
    const double scale = dipScale(nowMs - d.start);
    if (scale != 1) frame.dips.push_back({d.node, scale});
  }
  for (const Sparkle& s : sparkles_) {
    std::uint32_t state = s.seed;
    // A changed area 40 wide and 100 high gives 12, raised to 14; one 200 by 200 gives 60, cut to
    // 30.
    const double size = std::clamp(std::min(s.area.width, s.area.height) * 0.3, 14.0, 30.0);
    for (int k = 0; k < kStarsPerSparkle; ++k) {
      // Drawn whether shown yet or not, so that every star keeps its place.
      const double x = s.area.x + s.area.width * (0.1 + 0.8 * unitFrom(state));
      const double y = s.area.y + s.area.height * (0.1 + 0.8 * unitFrom(state));
      const double radius = size * (0.7 + 0.4 * unitFrom(state));
      const double u = (nowMs - s.start - k * kSparkleStaggerMs) / kSparkleMs;
      if (u <= 0 || u >= 1) continue;
      const double grow = std::sin(std::numbers::pi * u);
      // The radius swells and shrinks over the star's life, while the opacity stays full for the
      // first half and then falls to 0.
      frame.sparkles.push_back({x, y, radius * grow, u < 0.5 ? 1.0 : 2 * (1 - u)});
    }
  }
  return frame;
}

std::optional<double> TapFeedback::nextFrameIn(double nowMs) const {
  if (!active()) return std::nullopt;
  // With the last frame at 100 ms and the time now 106, about 10.7 ms remain. The very low initial
  // lastFrame_ makes the first frame due at once.
  return std::max(0.0, lastFrame_ + kFrameMs - nowMs);
}

bool tapWithFeedback(Node& root, double x, double y, TapFeedback& feedback, double nowMs) {
  Node* hit = hitTest(root, x, y);
  if (!hit) return false;
  const Node* connected = hit;
  while (connected && !connected->hasTapHandler()) connected = connected->parent();
  if (!connected) return false;
  // The handler may destroy the node: only its id is kept.
  const std::uint64_t id = connected->id();
  // Must come before the dispatch, as the handler changes the tree that afterTap compares against.
  feedback.beforeTap(root);
  if (!dispatchTap(*hit)) return false;
  feedback.afterTap(root, id, nowMs);
  return true;
}

}  // namespace platform
