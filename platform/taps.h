#pragma once

#include "platform/node.h"

namespace platform {

// The topmost visible node whose drawn art covers the point (in `root`'s parent coordinates,
// the stage for the app's root), or nullptr. Children lie above their parent's own art, later
// siblings above earlier ones; transparent pixels let the point through.
[[nodiscard]] Node* hitTest(Node& root, double x, double y);

// Delivers a tap whose topmost hit node is `target`: the handler of `target` or of its nearest
// connected ancestor runs once. A node that is hidden or has a hidden ancestor takes no tap.
// Returns whether a handler ran.
bool dispatchTap(Node& target);

// A tap at a stage point: hit test, then dispatch.
bool tapAt(Node& root, double x, double y);

}  // namespace platform
