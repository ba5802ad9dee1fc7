#include "dressup/game_factory.h"

#include "dressup/dress_up.h"
#include "dressup/scene_contract.h"
#include "dressup/variant_profile.h"

namespace dressup {

platform::Result<std::unique_ptr<platform::Node>> makeGame(
    const platform::Package& package, std::vector<std::unique_ptr<platform::Node>> children,
    platform::Services& services) {
  platform::Faults faults = checkScene(package);
  if (!faults.empty()) return faults;
  return std::unique_ptr<platform::Node>(
      std::make_unique<DressUp>(std::move(children), *profileFor(package.variant), services));
}

std::vector<platform::PackageFault> checkScene(const platform::Package& package) {
  if (!profileFor(package.variant))
    return {{"scene.json", "", "names the unknown variant \"" + package.variant + "\""}};
  return checkContract(package.root, package.variant);
}

}  // namespace dressup
