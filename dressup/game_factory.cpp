#include "dressup/game_factory.h"

#include "dressup/dress_up.h"
#include "dressup/scene_contract.h"
#include "dressup/variant_profile.h"

namespace dressup {

namespace {
platform::Fault unknownVariant(const platform::Package& package) {
  return {"scene.json", "", "names the unknown variant \"" + package.variant + "\""};
}
}  // namespace

platform::Result<std::unique_ptr<platform::Node>> makeGame(
    const platform::Package& package, std::vector<std::unique_ptr<platform::Node>> children,
    platform::Services& services) {
  const VariantProfile* profile = profileFor(package.variant);
  if (!profile) return unknownVariant(package);
  auto game = DressUp::make(std::move(children), *profile, services);
  if (!game) return game.takeFaults();
  return std::unique_ptr<platform::Node>(std::move(*game));
}

platform::Faults checkScene(const platform::Package& package) {
  if (!profileFor(package.variant)) return {unknownVariant(package)};
  return checkContract(package.root, package.variant);
}

}  // namespace dressup
