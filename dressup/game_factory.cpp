/*
 * Gates a package before play: its variant must be known, its doll must fit the rescale budget,
 * and its nodes must match the contract. Building a game stops at the first of these stages that
 * fails, while the scene check adds the contract's faults and the budget's into one list.
 */
#include "dressup/game_factory.h"

#include "dressup/dress_up.h"
#include "dressup/scene_contract.h"
#include "dressup/variant_profile.h"
#include "platform/draw_budget.h"

namespace dressup {

namespace {
platform::Fault unknownVariant(const platform::Package& package) {
  return {"scene.json", "", "names the unknown variant \"" + package.variant + "\""};
}

constexpr const char* kDollNode = "body";  // the contract's doll, which a zoom scales

// A zoom draws the doll anew at each new scale: what its first step costs is capped.
platform::Faults checkDollRescale(const platform::Package& package) {
  // Only the root's direct children are searched, so the layer `body/body` is not taken for the
  // doll. A scene without a doll gives no fault here, as the contract walk reports it.
  for (const platform::NodeDesc& child : package.root.children)
    if (child.name == kDollNode)
      return platform::checkRescaleBudget(child, child.name, package, platform::PackageLimits{});
  return {};
}
}  // namespace

platform::Result<std::unique_ptr<platform::Node>> makeGame(
    const platform::Package& package, std::vector<std::unique_ptr<platform::Node>> children,
    platform::Services& services) {
  const VariantProfile* profile = profileFor(package.variant);
  if (!profile) return unknownVariant(package);
  if (platform::Faults faults = checkDollRescale(package); !faults.empty()) return faults;
  auto game = DressUp::make(std::move(children), *profile, services);
  if (!game) return game.takeFaults();
  return std::unique_ptr<platform::Node>(std::move(*game));
}

platform::Faults checkScene(const platform::Package& package) {
  if (!profileFor(package.variant)) return {unknownVariant(package)};
  platform::Faults faults = checkContract(package.root, package.variant);
  for (platform::Fault& fault : checkDollRescale(package)) faults.push_back(std::move(fault));
  return faults;
}

}  // namespace dressup
