/*
 * Compares the top level of a launcher package's scene with the names the launcher looks up there,
 * giving one fault per absent name.
 */
#include "launcher/launcher_scene.h"

#include <string>

#include "launcher/menu_entries.h"

namespace launcher {

platform::Faults checkScene(const platform::Package& package) {
  platform::Faults faults;
  std::vector<std::string_view> needed{"holder"};
  needed.insert(needed.end(), kMenuEntries.begin(), kMenuEntries.end());
  for (std::string_view name : needed)
    if (!package.root.child(name)) faults.push_back({"scene.json", std::string(name), "is missing"});
  return faults;
}

}  // namespace launcher
