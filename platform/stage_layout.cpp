/*
 * Works out, when built, two complete sets of values for each node the portrait layout names, then
 * lays a tree out by writing one set or the other. As both sets are full, apply needs no record of
 * which layout came before and can be repeated or reversed.
 */
#include "platform/stage_layout.h"

#include "platform/art.h"
#include "platform/package.h"

namespace platform {

namespace {

std::vector<FrameKey> keysOf(const std::vector<std::pair<int, std::string>>& entries,
                             const Package& package) {
  std::vector<FrameKey> keys;
  for (const auto& [frame, entry] : entries) {
    // An entry the package lacks still gives a key, with a null picture, so the frame numbers stay
    // as listed.
    const auto found = package.arts.find(entry);
    keys.push_back({frame, found == package.arts.end() ? nullptr : found->second});
  }
  return keys;
}

}  // namespace

StageLayouts::StageLayouts(const Package& scene) {
  if (!scene.portrait) return;
  hasPortrait_ = true;
  portraitStage_ = scene.portrait->stage;
  for (const NodePlacement& p : scene.portrait->nodes) {
    const NodeDesc* desc = scene.root.find(p.path);
    if (!desc) continue;  // the reader reports these; a layout never invents nodes
    Placed placed{p.path, {}, {}};
    Values& own = placed.own;
    own = {desc->x,
           desc->y,
           desc->scaleX,
           desc->scaleY,
           false,
           desc->frames,
           keysOf(desc->keys, scene)};
    Values& there = placed.portrait;
    there = {p.x.value_or(own.x),
             p.y.value_or(own.y),
             p.scaleX.value_or(own.scaleX),
             p.scaleY.value_or(own.scaleY),
             !p.art.empty(),
             own.frames,
             own.keys};
    // Once portrait brings its own art, both sets rewrite the timeline; otherwise neither does,
    // and apply leaves the node's timeline alone.
    if (there.setsArt) {
      own.setsArt = true;
      there.frames = 1;
      there.keys = keysOf({{1, p.art}}, scene);
    }
    placed_.push_back(std::move(placed));
  }
}

StageSize StageLayouts::apply(Node& root, bool portrait) const {
  portrait = portrait && hasPortrait_;
  for (const Placed& p : placed_) {
    Node* node = root.find(p.path);
    if (!node) continue;
    const Values& v = portrait ? p.portrait : p.own;
    node->setX(v.x);
    node->setY(v.y);
    node->setScaleX(v.scaleX);
    node->setScaleY(v.scaleY);
    if (v.setsArt) node->setTimeline(v.frames, v.keys);
  }
  return portrait ? portraitStage_ : StageSize{};
}

}  // namespace platform
