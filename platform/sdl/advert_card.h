#pragma once

#include <memory>

#include "platform/node.h"

namespace platform {

// The full-screen card that stands for an advert in a window: a rounded panel with a close
// mark, drawn over the whole stage. Hidden until shown.
std::unique_ptr<Node> makeAdvertCard();

}  // namespace platform
