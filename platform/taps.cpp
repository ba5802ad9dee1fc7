/*
 * Searches the tree depth first for the node under a point, then climbs parent links from it to a
 * tap handler.
 */
#include "platform/taps.h"

#include "platform/art.h"

namespace platform {

Node* hitTest(Node& node, double x, double y) {
  // Rejecting here prunes the whole subtree and keeps zero out of the divisions below.
  if (!node.visible() || node.scaleX() == 0 || node.scaleY() == 0) return nullptr;
  // With x 30, node x 10 and scale 2, lx is 10.
  const double lx = (x - node.x()) / node.scaleX();
  const double ly = (y - node.y()) / node.scaleY();
  const auto& children = node.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Node* hit = hitTest(**it, lx, ly)) return hit;
  if (const Art* art = node.art(); art && art->hitAt(lx, ly)) return &node;
  return nullptr;
}

bool dispatchTap(Node& target) {
  if (!target.visibleOnStage()) return false;
  // The first handler found ends the climb, even if it returns false.
  for (Node* node = &target; node; node = node->parent())
    if (node->hasTapHandler()) return node->runTapHandler(TapNotice{node, &target});
  return false;
}

bool tapAt(Node& root, double x, double y) {
  Node* hit = hitTest(root, x, y);
  return hit && dispatchTap(*hit);
}

}  // namespace platform
