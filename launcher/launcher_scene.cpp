#include "launcher/launcher_scene.h"

#include <string>

namespace launcher {

std::vector<platform::PackageFault> checkScene(const platform::Package& package) {
  std::vector<platform::PackageFault> faults;
  std::vector<std::string> needed{"holder"};
  for (int n = 1; n <= 20; ++n) needed.push_back("swf" + std::to_string(n) + "f");
  for (const std::string& name : needed)
    if (!package.root.child(name)) faults.push_back({"scene.json", name, "is missing"});
  return faults;
}

}  // namespace launcher
