#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dressup/scene_nodes.h"
#include "dressup/variant_profile.h"
#include "platform/fault.h"
#include "platform/node.h"
#include "platform/package.h"

namespace dressup {

// Which games need a node, by the setting of their variant that makes the controller use it.
enum class NeededBy {
  all,
  faceOptions,    // games with lip styles, eye colour and eyeshadow
  noFaceOptions,  // games without them
  eyebrowTints,   // games that tint the eyebrows
  pairedTwin,     // games in which extra02b follows extra02
};

// One node that a game's scene must hold: where it lies, how long its timeline must be at least,
// which games need it, and where the controller keeps it.
struct ContractNode {
  std::string parent;  // path below the game's root; empty for the root's own children
  std::string name;
  int minFrames = 1;
  NeededBy neededBy = NeededBy::all;
  std::function<platform::Node*&(SceneNodes&)> slot;

  [[nodiscard]] std::string path() const { return parent.empty() ? name : parent + "/" + name; }
  [[nodiscard]] bool usedBy(const VariantProfile& profile) const;
  // By variant letter; no node is used by an unknown one.
  [[nodiscard]] bool usedBy(std::string_view variant) const;
};

// Every node the controller reaches for, parents listed before their children: the one list
// from which both a package check and a game's binding work.
[[nodiscard]] const std::vector<ContractNode>& sceneContract();

// The faults of a scene file's root against the contract of `variant` (a known variant
// letter): one per missing node (the children of a missing node are not listed again) and one
// per short timeline.
[[nodiscard]] platform::Faults checkContract(const platform::NodeDesc& root,
                                             std::string_view variant);

// Finds every node of the contract of `profile` among a built scene's root children, or gives
// the faults that checkContract would name for the same scene.
[[nodiscard]] platform::Result<SceneNodes> bindScene(
    std::span<const std::unique_ptr<platform::Node>> children, const VariantProfile& profile);

}  // namespace dressup
