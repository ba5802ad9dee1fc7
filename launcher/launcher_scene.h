#pragma once

#include <vector>

#include "platform/package.h"

namespace launcher {

// The faults of a launcher scene: it needs the game area `holder` and the twenty menu entries
// `swf1f` ... `swf20f` among the root's children.
platform::Faults checkScene(const platform::Package& package);

}  // namespace launcher
