#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Node;

// The owner of a display tree: it holds the root (and an overlay drawn above it, such as a
// shell's advert card), counts every change to a node on it so that a shell knows when to redraw,
// and numbers the nodes that join it.
//
// While a tap handler runs, the tree keeps its shape: a node on the stage can be neither added
// nor removed (either throws std::logic_error), so no handler can destroy the node it runs on or
// any node the dispatch still walks. Loads, unloads and moves that a handler needs go through
// afterDispatch and run, in the order asked, as soon as the handler returns.
class Stage {
 public:
  Stage();
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // Puts `root` on the stage in place of any root before; returns it.
  template <class T>
  T& setRoot(std::unique_ptr<T> root) {
    T& placed = *root;
    place(root_, std::move(root));
    return placed;
  }
  // Puts `overlay` on the stage, above the root; returns it.
  template <class T>
  T& setOverlay(std::unique_ptr<T> overlay) {
    T& placed = *overlay;
    place(overlay_, std::move(overlay));
    return placed;
  }
  [[nodiscard]] Node* root() const { return root_.get(); }
  [[nodiscard]] Node* overlay() const { return overlay_.get(); }

  // Moves on every change to a node on the stage.
  [[nodiscard]] std::uint64_t revision() const { return revision_; }
  // Whether a tap handler is running.
  [[nodiscard]] bool dispatching() const { return dispatchDepth_ > 0; }
  // Runs `change` now when no handler runs, else queues it until the handler returns.
  void afterDispatch(std::function<void()> change);

 private:
  friend class Node;
  void touch() { ++revision_; }
  [[nodiscard]] std::uint64_t newId() { return ++lastId_; }
  // Runs a tap handler with the tree's shape fixed, then what it queued.
  void dispatch(const std::function<void()>& handler);
  void place(std::unique_ptr<Node>& slot, std::unique_ptr<Node> node);

  std::uint64_t revision_ = 0;
  std::uint64_t lastId_ = 0;
  int dispatchDepth_ = 0;
  std::vector<std::function<void()>> queued_;
  std::unique_ptr<Node> root_;
  std::unique_ptr<Node> overlay_;
};

// Runs `change` when the tree `node` is in may change: at once for a node on no stage or between
// events, else when the tap handler that runs returns.
void afterDispatch(const Node& node, std::function<void()> change);

}  // namespace platform
