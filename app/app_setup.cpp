#include "app/app_setup.h"

#include <unistd.h>

#include <charconv>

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

namespace {

// A surface size "WxH", each 1 to 8192.
bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [p1, e1] = std::from_chars(begin, begin + x, width);
  auto [p2, e2] = std::from_chars(begin + x + 1, end, height);
  return e1 == std::errc() && e2 == std::errc() && p1 == begin + x && p2 == end && width > 0 &&
         height > 0 && width <= 8192 && height <= 8192;
}

}  // namespace

bool parseOptions(int argc, char** argv, bool takesScript, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = arg == "--os" || arg == "--content" || arg == "--size";
    if (valued && i + 1 >= argc) return false;
    if (arg == "--os") {
      options.os = argv[++i];
    } else if (arg == "--content") {
      options.content = argv[++i];
    } else if (arg == "--size") {
      if (!parseSize(argv[++i], options.width, options.height)) return false;
    } else if (takesScript && options.script.empty() && !arg.empty() && arg[0] != '-') {
      options.script = arg;
    } else {
      return false;
    }
  }
  return true;
}

std::filesystem::path executableDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace app
