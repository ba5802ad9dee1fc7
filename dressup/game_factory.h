#pragma once

#include <memory>
#include <vector>

#include "platform/fault.h"
#include "platform/node.h"
#include "platform/package.h"
#include "platform/services.h"

namespace dressup {

// Makes a game's root, its `DressUp` controller, over the scene's nodes. Gives the faults
// instead when the package names an unknown variant or its scene lacks a node that its variant
// uses (one fault a node, as `checkScene` names them).
platform::Result<std::unique_ptr<platform::Node>> makeGame(
    const platform::Package& package, std::vector<std::unique_ptr<platform::Node>> children,
    platform::Services& services);

// Every fault of a package's scene against the contract of its variant, one per missing or
// misplaced node or short timeline; empty when the scene fits.
platform::Faults checkScene(const platform::Package& package);

}  // namespace dressup
