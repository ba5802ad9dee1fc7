#pragma once

#include <vector>

#include "platform/package.h"

namespace tools {

// In Variants B and C the eye-colour button, the eyeshadow button and the eyeshadow options are
// wired but change nothing on the doll, so a child must neither see nor hit them: their nodes stay
// in the scene and draw nothing. One fault per such node (or node below it) that draws art.
[[nodiscard]] platform::Faults checkIdleControls(const platform::Package& package);

}  // namespace tools
