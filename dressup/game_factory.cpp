#include "dressup/game_factory.h"

#include "dressup/dress_up.h"
#include "dressup/scene_contract.h"
#include "dressup/variant_profile.h"

namespace dressup {

std::unique_ptr<platform::Node> makeGame(const platform::Package& package,
                                         std::vector<std::unique_ptr<platform::Node>> children,
                                         platform::Services& services) {
  const VariantProfile* profile = profileFor(package.variant);
  if (!profile || !checkContract(package.root, package.variant).empty()) return nullptr;
  return std::make_unique<DressUp>(std::move(children), *profile, services);
}

std::vector<platform::PackageFault> checkScene(const platform::Package& package) {
  if (!profileFor(package.variant))
    return {{"scene.json", "", "names the unknown variant \"" + package.variant + "\""}};
  return checkContract(package.root, package.variant);
}

}  // namespace dressup
