#include "app/app_setup.h"

#include <unistd.h>

#include "dressup/game_factory.h"
#include "platform/package_loader.h"

namespace app {

std::unique_ptr<launcher::Launcher> makeLauncher(const std::filesystem::path& contentDir,
                                                 platform::Services& services,
                                                 std::function<void()> wake,
                                                 std::function<void(platform::Package&)> prepare,
                                                 std::string& error) {
  std::vector<platform::PackageFault> faults;
  std::optional<platform::Package> scene =
      platform::readPackageFile(contentDir / kLauncherScene, faults);
  if (!scene) {
    error = faults.empty() ? std::string(kLauncherScene) + ": cannot be read" : faults[0].line();
    return nullptr;
  }
  services.makeLoader = [contentDir, &services, wake, prepare](std::string name) {
    auto loader = std::make_unique<platform::PackageLoader>(
        std::move(name), contentDir,
        [&services](const platform::Package& package,
                    std::vector<std::unique_ptr<platform::Node>> children) {
          return dressup::makeGame(package, std::move(children), services);
        },
        services.mixer, wake);
    if (prepare) loader->setPrepare(prepare);
    return loader;
  };
  return std::make_unique<launcher::Launcher>(platform::buildChildren(scene->root, *scene),
                                              services);
}

std::filesystem::path executableDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace app
