/*
 * Compares a loaded game's node tree with the rules its state must keep and returns one line of
 * text for each breach found. gameFaults runs a short-lived Checker, which looks nodes up by path,
 * compares them and gathers faults in the order of its checks. The checks only read the tree. What
 * the tree cannot tell, the doll's starting x and the frames a shuffle may have drawn, comes from
 * a GameHistory that the caller has to keep up to date.
 */
#include "tests/reliability/game_invariants.h"

#include <cmath>

#include "tests/dressup/panel_table.h"

namespace reliability {

namespace {

using platform::Node;

// Item frames are 1, 6, 11 and so on, five apart, plus frame 100. Socks have 4 items and end at 5
// * 4 - 4 = 16, other layers have 6 and end at 26, so frame 21 passes for tops but not for socks.
bool itemFrame(const std::string& layer, int frame) {
  if (frame == 100) return true;
  const int items = layer == "socks" ? 4 : 6;
  return frame >= 1 && frame <= 5 * items - 4 && (frame - 1) % 5 == 0;
}

class Checker {
 public:
  // Keeps references only, so all three arguments must outlive the checker.
  Checker(const Node& game, const std::string& variant, const GameHistory& history)
      : game_(game), variant_(variant), history_(history) {}

  std::vector<std::string> run() {
    const bool faceOptions = variant_ != "B" && variant_ != "C";
    checkPanels(faceOptions);
    sameFrame("body/hair_hl", "body/hair");
    sameFrame("body/bang_hl", "body/bang");
    if (faceOptions) sameFrame("body/teeth", "body/lips");
    for (const std::string& layer : garmentLayers()) checkGarment(layer);
    if (variant_ == "D") checkFollower();
    checkStage();
    for (int i = 1; i <= 48; ++i)
      if (const Node* swatch = at("brder/c_" + std::to_string(i)); swatch && !swatch->visible())
        fault("swatch c_" + std::to_string(i) + " is hidden");
    return faults_;
  }

 private:
  // A missing node is a fault in itself, so callers that get null just skip their comparison.
  const Node* at(const std::string& path) {
    const Node* node = game_.find(path);
    if (!node) fault("no node " + path);
    return node;
  }
  void fault(std::string line) { faults_.push_back(std::move(line)); }

  // Each panel's nodes show together, and one panel is open (at most one without face options,
  // whose eye-colour button closes them all).
  void checkPanels(bool faceOptions) {
    int open = 0;
    std::string openNames;
    for (const dressuptest::PanelRow& panel : dressuptest::panelsOf(variant_)) {
      if (panel.nodes.empty()) continue;  // the eye-colour panel without face options
      const Node* first = at("brder/" + panel.nodes[0]);
      if (!first) continue;
      // Each node is held against the panel's first, so if the first is the odd one out, the
      // others are reported instead of it.
      for (const std::string& name : panel.nodes)
        if (const Node* node = at("brder/" + name); node && node->visible() != first->visible())
          fault("panel " + panel.button + ": " + name + " is not shown with " + panel.nodes[0]);
      if (first->visible()) {
        ++open;
        openNames += " " + panel.button;
      }
    }
    if (faceOptions ? open != 1 : open > 1)
      fault(std::to_string(open) + " panels open:" + openNames);
  }

  void sameFrame(const std::string& follower, const std::string& base) {
    const Node* f = at(follower);
    const Node* b = at(base);
    if (f && b && f->currentFrame() != b->currentFrame())
      fault(follower + " on frame " + std::to_string(f->currentFrame()) + ", " + base +
            " on frame " + std::to_string(b->currentFrame()));
  }

  void checkGarment(const std::string& layer) {
    const Node* node = at("body/" + layer);
    if (!node) return;
    const int frame = node->currentFrame();
    if (itemFrame(layer, frame)) return;
    // A shuffle can leave a layer between items, so a frame recorded for this same layer also
    // passes.
    if (auto it = history_.drawnFrames.find(layer);
        it != history_.drawnFrames.end() && it->second.count(frame))
      return;
    fault(layer + " on frame " + std::to_string(frame) +
          ", neither an item frame, the bare frame nor a shuffle's draw");
  }

  void checkFollower() {
    const Node* lead = at("body/extra02");
    const Node* follower = at("body/extra02b");
    if (!lead || !follower) return;
    if (lead->visible() != follower->visible()) fault("extra02b is not shown with extra02");
    if (!(lead->colorTransform() == follower->colorTransform()))
      fault("extra02b does not carry the tint of extra02");
  }

  void checkStage() {
    const Node* body = at("body");
    const Node* ok = at("btns/ok");
    const Node* back = at("btns/for_back");
    const Node* on = at("_on");
    const Node* stop = at("_stop");
    if (!body || !ok || !back || !on || !stop) return;
    // Written as a negated range so that a NaN scale, which fails both comparisons, is reported
    // too.
    if (!(body->scaleX() >= 0.9 && body->scaleX() <= 4.1))
      fault("zoom " + std::to_string(body->scaleX()) + " outside [0.9, 4.1]");
    if (ok->visible() == back->visible()) fault("ok and for_back are both shown or both hidden");
    // The doll stands 210 to the right while for_back shows: with startX 300 it must be at 510,
    // and at 300 again once ok is back.
    const double expectedX = history_.startX + (back->visible() ? 210 : 0);
    if (std::abs(body->x() - expectedX) > 1e-9)
      fault("doll at x " + std::to_string(body->x()) + ", expected " + std::to_string(expectedX));
    if (on->visible() == stop->visible()) fault("_on and _stop are both shown or both hidden");
  }

  const Node& game_;
  const std::string& variant_;
  const GameHistory& history_;
  std::vector<std::string> faults_;
};

// Walks depth first and goes on below a match, so nested matches are found too. The starting node
// itself is not tested, and paths leave out its name.
void collectNamed(const Node& node, const std::string& name, const std::string& path,
                  std::vector<std::string>& out) {
  for (const auto& child : node.children()) {
    const std::string childPath = path.empty() ? child->name() : path + "/" + child->name();
    if (child->name() == name) out.push_back(childPath);
    collectNamed(*child, name, childPath, out);
  }
}

}  // namespace

const std::vector<std::string>& garmentLayers() {
  static const std::vector<std::string> layers = {"tops", "bottoms", "dress_3", "shoes", "socks"};
  return layers;
}

// The value is scaled by each layer's own frame count and rounded half up, with 1 as the lowest
// frame: over 30 frames, 0.25 gives 8 and 0.01 gives 1. Frames add up over calls, and absent
// layers are passed over.
void GameHistory::drew(const platform::Node& game, double u) {
  for (const std::string& layer : garmentLayers())
    if (const Node* node = game.find("body/" + layer))
      drawnFrames[layer].insert(
          std::max(1, static_cast<int>(std::floor(u * node->frameCount() + 0.5))));
}

std::vector<std::string> gameFaults(const platform::Node& game, const std::string& variant,
                                    const GameHistory& history) {
  return Checker(game, variant, history).run();
}

std::vector<std::string> pathsNamed(const platform::Node& root, const std::string& name) {
  std::vector<std::string> out;
  collectNamed(root, name, "", out);
  return out;
}

}  // namespace reliability
