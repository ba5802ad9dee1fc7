/*
 * Keeps a display tree in which a parent owns its children and each change is reported to the
 * stage, if the node is on one. The mutators end in touch(), which reaches the stage through
 * stage_; addChild and removeChild also pass that pointer down the subtree with join(). Both
 * refuse to run while the stage dispatches a tap handler, and runTapHandler enters that state
 * through Stage::dispatch. Timeline state is kept ready for drawing: changing the frame or the
 * keys recomputes the art shown.
 */
#include "platform/node.h"

#include <algorithm>
#include <stdexcept>

#include "platform/stage.h"

namespace platform {

struct Node::TapSlot : detail::SlotBase {
  TapHandler handler;
};

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

void Node::touch() {
  if (stage_) stage_->touch();
}

// Each node gets its own new id, parent before children. Leaving a stage (nullptr) keeps the last
// id, so id() alone does not tell whether a node is on one.
void Node::join(Stage* stage) {
  stage_ = stage;
  id_ = stage ? stage->newId() : id_;
  for (const auto& c : children_) c->join(stage);
}

void Node::refuseShapeChangeInDispatch() const {
  if (stage_ && stage_->dispatching())
    throw std::logic_error("the tree cannot change while a tap handler runs (node " + name_ +
                           "): queue the change with afterDispatch");
}

Node* Node::addChild(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  // The stage test also catches a node without a parent that is on a stage.
  if (child->parent_ || child->stage_)
    throw std::logic_error("node already has a parent: " + child->name_);
  refuseShapeChangeInDispatch();
  child->parent_ = this;
  if (stage_) child->join(stage_);
  children_.push_back(std::move(child));
  touch();
  return children_.back().get();
}

std::unique_ptr<Node> Node::removeChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  refuseShapeChangeInDispatch();
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  // Only now does the subtree lose its stage; the touch() below still reaches it through this
  // node's own stage_.
  if (owned->stage_) owned->join(nullptr);
  touch();
  return owned;
}

Node* Node::child(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Takes one name a turn: "a/b" looks up `a`, then `b` below it. A trailing slash changes nothing,
// since "a/" leaves an empty path after `a`.
Node* Node::find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    node = node->child(part);
    if (!node) return nullptr;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(node);
}

bool Node::contains(const Node* other) const {
  for (; other; other = other->parent_)
    if (other == this) return true;
  return false;
}

void Node::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  touch();
}

bool Node::visibleOnStage() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void Node::setX(double x) {
  x_ = x;
  touch();
}
void Node::setY(double y) {
  y_ = y;
  touch();
}
void Node::setScaleX(double scale) {
  scaleX_ = scale;
  touch();
}
void Node::setScaleY(double scale) {
  scaleY_ = scale;
  touch();
}

void Node::setColorTransform(const ColorTransform& color) {
  color_ = color;
  touch();
}

ColorTransform Node::combinedColorTransform() const {
  ColorTransform result = color_;
  for (const Node* n = parent_; n; n = n->parent_) result = result.combinedWith(n->color_);
  return result;
}

void Node::goToFrame(int frame) {
  // The clamp needs frames_ to be at least 1, which setTimeline ensures.
  frame_ = std::clamp(frame, 1, frames_);
  updateArt();
  touch();
}

void Node::setTimeline(int frames, std::vector<FrameKey> keys) {
  frames_ = std::max(1, frames);
  keys_ = std::move(keys);
  // Stable, so of two keys on one frame the one given later stays later, and updateArt picks it.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const FrameKey& a, const FrameKey& b) { return a.frame < b.frame; });
  frame_ = 1;
  updateArt();
  touch();
}

// The last key at or before the current frame wins: with keys at 3 and 7, frame 5 shows the art of
// key 3 and frame 2 shows nothing. currentArt_ is a bare pointer into keys_, so this must run
// whenever keys_ is replaced.
void Node::updateArt() {
  currentArt_ = nullptr;
  for (const auto& key : keys_) {
    if (key.frame > frame_) break;
    currentArt_ = key.art.get();
  }
}

// The node owns the slot and the Connection only watches it. A slot that is no longer live does
// not count as a handler, so a new connection may replace it.
Connection Node::connectTap(TapHandler handler) {
  if (hasTapHandler()) throw std::logic_error("node " + name_ + " already has a tap handler");
  tapSlot_ = std::make_shared<TapSlot>();
  tapSlot_->handler = std::move(handler);
  return Connection(std::weak_ptr<detail::SlotBase>(tapSlot_));
}

bool Node::hasTapHandler() const { return tapSlot_ && tapSlot_->live; }

bool Node::runTapHandler(const TapNotice& notice) {
  if (!hasTapHandler()) return false;
  // Keep the slot alive through the call: the handler may end the game that owns this node's
  // connection. On a stage the node itself stays: the stage keeps the tree's shape meanwhile.
  const std::shared_ptr<TapSlot> slot = tapSlot_;
  if (stage_)
    stage_->dispatch([&] { slot->handler(notice); });
  else
    slot->handler(notice);
  return true;
}

std::string pathFrom(const Node& root, const Node& node) {
  std::vector<const std::string*> names;
  const Node* n = &node;
  // Climbs to `root`, or to null when `node` is not below it. Names are gathered innermost first,
  // hence the reversed walk that builds the path.
  for (; n && n != &root; n = n->parent()) names.push_back(&n->name());
  if (n != &root) return {};
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

}  // namespace platform
