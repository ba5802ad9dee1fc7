#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/node.h"

namespace platform {

// The root node of a loaded game. It keeps a reference to its clip `play1` that stays valid
// when the clip is moved out of the scene, and owns clips taken out of every scene, so that a
// clip outside the tree lives exactly as long as its game.
class GameRoot : public Node {
 public:
  using Node::Node;

  [[nodiscard]] Node* play1() const { return play1_; }
  // Keeps a node that belongs to no scene until the game ends.
  void keepDetached(std::unique_ptr<Node> node) { detached_.push_back(std::move(node)); }

 protected:
  Node* play1_ = nullptr;

 private:
  std::vector<std::unique_ptr<Node>> detached_;
};

}  // namespace platform
