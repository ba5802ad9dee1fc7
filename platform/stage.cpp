#include "platform/stage.h"

#include <stdexcept>

#include "platform/node.h"

namespace platform {

Stage::Stage() = default;

Stage::~Stage() {
  // The trees go first, while the counters they touch on their way out still exist.
  overlay_.reset();
  root_.reset();
}

void Stage::place(std::unique_ptr<Node>& slot, std::unique_ptr<Node> node) {
  if (dispatching())
    throw std::logic_error("the stage's trees cannot change while a tap handler runs");
  if (node && (node->parent() || node->stage()))
    throw std::logic_error("node already has a parent: " + node->name());
  slot.reset();
  slot = std::move(node);
  if (slot) slot->join(this);
  touch();
}

void Stage::afterDispatch(std::function<void()> change) {
  if (dispatching())
    queued_.push_back(std::move(change));
  else
    change();
}

void Stage::dispatch(const std::function<void()>& handler) {
  ++dispatchDepth_;
  try {
    handler();
  } catch (...) {
    // A handler that failed leaves the tree as it was: what it queued is dropped.
    if (--dispatchDepth_ == 0) queued_.clear();
    throw;
  }
  if (--dispatchDepth_ > 0) return;
  // A queued change runs with the tree free to change; what it queues in turn runs at once.
  std::vector<std::function<void()>> changes = std::move(queued_);
  queued_.clear();
  for (auto& change : changes) change();
}

void afterDispatch(const Node& node, std::function<void()> change) {
  if (Stage* stage = node.stage())
    stage->afterDispatch(std::move(change));
  else
    change();
}

}  // namespace platform
