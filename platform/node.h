#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color_transform.h"
#include "platform/signal.h"

namespace platform {

class Art;
class Node;
class Stage;

// What a tap handler is told: `node` is the connected node whose handler runs, `target` the
// topmost node that was hit (the same node or one of its descendants).
struct TapNotice {
  Node* node = nullptr;
  Node* target = nullptr;
};

using TapHandler = std::function<void(const TapNotice&)>;

// One key of a timeline: from `frame` on (until the next key) the node shows `art`, or nothing.
struct FrameKey {
  int frame = 1;
  std::shared_ptr<const Art> art;
};

// A node of the display tree. A parent owns its children, kept in drawing order (bottom first).
// Lookups return non-owning pointers or nullptr. A node on a stage (platform/stage.h) has an id
// there, and every change to it moves the stage's revision so that a shell knows it has to
// redraw; while a tap handler runs, adding or removing a child of a node on a stage throws
// std::logic_error.
class Node {
 public:
  explicit Node(std::string name);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] Node* parent() const { return parent_; }
  // Unique among the nodes on its stage; 0 for a node that never joined one.
  [[nodiscard]] std::uint64_t id() const { return id_; }
  // The stage the node is on, or nullptr.
  [[nodiscard]] Stage* stage() const { return stage_; }

  // Children, bottom first.
  [[nodiscard]] const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Appends on top of the existing children and returns the added node.
  Node* addChild(std::unique_ptr<Node> child);
  // Takes a direct child out of this node; nullptr when `child` is not one.
  std::unique_ptr<Node> removeChild(Node* child);
  [[nodiscard]] Node* child(std::string_view name) const;
  // A `/`-separated path of child names below this node; the empty path is this node.
  [[nodiscard]] Node* find(std::string_view path) const;
  [[nodiscard]] bool contains(const Node* other) const;  // this node or a descendant of it

  [[nodiscard]] bool visible() const { return visible_; }
  void setVisible(bool visible);
  // Visible itself and through every ancestor.
  [[nodiscard]] bool visibleOnStage() const;

  [[nodiscard]] double x() const { return x_; }
  [[nodiscard]] double y() const { return y_; }
  [[nodiscard]] double scaleX() const { return scaleX_; }
  [[nodiscard]] double scaleY() const { return scaleY_; }
  void setX(double x);
  void setY(double y);
  void setScaleX(double scale);
  void setScaleY(double scale);
  // A guess, not a change: the scale the node is likely to be given next (a zoom's next step),
  // 0 for none. The compositor makes the sprites of its subtree at that scale between taps, so
  // that the change finds them made. Nothing drawn depends on it: setting it moves no revision,
  // and the compositor reads it when it next draws.
  [[nodiscard]] double scaleAheadX() const { return scaleAheadX_; }
  [[nodiscard]] double scaleAheadY() const { return scaleAheadY_; }
  void setScaleAhead(double scaleX, double scaleY) {
    scaleAheadX_ = scaleX;
    scaleAheadY_ = scaleY;
  }

  // The node's own colour transform; the drawn result combines it with every ancestor's.
  [[nodiscard]] const ColorTransform& colorTransform() const { return color_; }
  void setColorTransform(const ColorTransform& color);
  [[nodiscard]] ColorTransform combinedColorTransform() const;

  // Timeline. A node without one has a single frame.
  [[nodiscard]] int currentFrame() const { return frame_; }
  [[nodiscard]] int frameCount() const { return frames_; }
  // Goes to `frame` and stays there; clamped to 1..frameCount (frame 0 shows frame 1).
  void goToFrame(int frame);
  // Sets the timeline: `frames` long, keys sorted by frame. Resets to frame 1.
  void setTimeline(int frames, std::vector<FrameKey> keys);
  // The art the current frame shows, or nullptr.
  [[nodiscard]] const Art* art() const { return currentArt_; }

  // Connects the one tap handler of this node. A node takes one handler only: connecting a
  // second while the first is connected throws std::logic_error.
  [[nodiscard]] Connection connectTap(TapHandler handler);
  [[nodiscard]] bool hasTapHandler() const;
  // Runs the handler if one is connected; returns whether one ran.
  bool runTapHandler(const TapNotice& notice);

 private:
  friend class Stage;
  void touch();
  void updateArt();
  // Puts this node and its subtree on `stage` (nullptr: on none), with fresh ids there.
  void join(Stage* stage);
  void refuseShapeChangeInDispatch() const;

  std::string name_;
  Node* parent_ = nullptr;
  std::uint64_t id_ = 0;
  Stage* stage_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  bool visible_ = true;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1;
  double scaleAheadX_ = 0, scaleAheadY_ = 0;
  ColorTransform color_;
  int frame_ = 1;
  int frames_ = 1;
  std::vector<FrameKey> keys_;
  const Art* currentArt_ = nullptr;
  struct TapSlot;
  std::shared_ptr<TapSlot> tapSlot_;
};

// The path of `node` from `root` ("a/b/c"), empty when node is root or not below it.
std::string pathFrom(const Node& root, const Node& node);

}  // namespace platform
