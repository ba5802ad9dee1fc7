/*
 * Walks the scene below each listed path of a Variant B or C package and reports the nodes whose
 * keys name art. The recursion carries the path along, so each fault names its exact node.
 */
#include "tools/idle_controls.h"

#include <array>
#include <string>
#include <string_view>

namespace tools {

namespace {

constexpr std::array<std::string_view, 4> kIdleInVariantsBC{"btns/eye_1", "btns/eye_2",
                                                            "brder/eye_2_ok", "brder/eye_2_del"};

void faultsBelow(const platform::NodeDesc& node, const std::string& path,
                 platform::Faults& faults) {
  // One key with art settles it, so a node is reported once however many frames draw; its children
  // are still visited.
  for (const auto& [frame, art] : node.keys) {
    if (art.empty()) continue;
    faults.push_back({"scene.json", path,
                      "draws " + art + ", but does nothing in Variants B and C; give it no art"});
    break;
  }
  for (const platform::NodeDesc& child : node.children)
    faultsBelow(child, path + "/" + child.name, faults);
}

}  // namespace

platform::Faults checkIdleControls(const platform::Package& package) {
  platform::Faults faults;
  if (package.variant != "B" && package.variant != "C") return faults;
  for (std::string_view path : kIdleInVariantsBC)
    if (const platform::NodeDesc* node = package.root.find(path))
      faultsBelow(*node, std::string(path), faults);
  return faults;
}

}  // namespace tools
