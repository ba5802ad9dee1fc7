#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/package.h"

namespace dressup {

// One node that a game's scene must hold: where it lies, how long its timeline must be at least,
// and which variants use it.
struct ContractNode {
  std::string parent;  // path below the game's root; empty for the root's own children
  std::string name;
  int minFrames = 1;
  std::string_view variants = "ABCDE";

  [[nodiscard]] std::string path() const { return parent.empty() ? name : parent + "/" + name; }
  [[nodiscard]] bool usedBy(std::string_view variant) const;
};

// Every node the controller reaches for, parents listed before their children.
[[nodiscard]] const std::vector<ContractNode>& sceneContract();

// The faults of a scene's root against the contract of `variant` (a known variant letter): one
// per missing node (the children of a missing node are not listed again) and one per short
// timeline.
[[nodiscard]] std::vector<platform::PackageFault> checkContract(const platform::NodeDesc& root,
                                                                std::string_view variant);

}  // namespace dressup
