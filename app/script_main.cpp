// dressup-script: the app headless, driven by commands one a line (from a file or stdin).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/app_setup.h"
#include "platform/app_notices.h"
#include "platform/headless/null_mixer.h"
#include "platform/headless/script_driver.h"
#include "platform/package_loader.h"
#include "platform/random_source.h"
#include "platform/recording_adverts.h"
#include "platform/render/compositor.h"

namespace {

int usage() {
  std::cerr << "usage: dressup-script [--os NAME] [--content DIR] [--size WxH] [SCRIPT]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (!app::parseOptions(argc, argv, true, options)) return usage();
  if (options.os.empty()) options.os = platform::realOsName();
  if (options.content.empty()) options.content = app::executableDir();

  platform::NullMixer mixer;
  platform::RecordingAdverts adverts;
  platform::AppNotices notices;
  platform::ScriptedRandom random;
  platform::Services services{mixer,      adverts, notices,           random,
                              options.os, nullptr, app::kAdvertAppId, app::kAdvertUnitId,
                              {}};
  // Screenshots draw through the same compositor as the window, at the surface size asked for.
  platform::Compositor compositor(options.width, options.height);
  std::string error;
  std::unique_ptr<launcher::Launcher> root =
      app::makeLauncher(options.content, services, {}, compositor.preparer(), error);
  if (!root) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  platform::PackageLoader& loader = root->loader();
  compositor.showPackagesIn(&loader);
  // The start-up load completes before the first command.
  while (loader.loading()) loader.deliver(true);

  const auto screenshot = [&](const std::string& file) {
    compositor.draw(*root);
    return compositor.writePng(file);
  };
  platform::ScriptTarget target{*root, loader,  random,     notices,
                                mixer, adverts, options.os, screenshot};
  platform::ScriptDriver driver(target, std::cout, std::cerr);
  if (options.script.empty()) return driver.run(std::cin);
  std::ifstream in(options.script);
  if (!in) {
    std::cerr << "error: cannot read " << options.script << '\n';
    return 1;
  }
  return driver.run(in);
}
