// dressup: the app in a window.
#include <SDL.h>

#include <iostream>
#include <random>
#include <string>

#include "app/app_setup.h"
#include "platform/app_notices.h"
#include "platform/package_loader.h"
#include "platform/random_source.h"
#include "platform/recording_adverts.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sdl/window_shell.h"

namespace {

int usage() {
  std::cerr << "usage: dressup [--os NAME] [--content DIR] [--size WxH]\n";
  return 2;
}

std::filesystem::path besideExecutable() {
  char* base = SDL_GetBasePath();
  if (!base) return app::executableDir();
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (!app::parseOptions(argc, argv, false, options)) return usage();
  if (options.os.empty()) options.os = platform::realOsName();
  if (options.content.empty()) options.content = besideExecutable();

  try {
    platform::WindowShell shell({"Dress-up", options.width, options.height});
    platform::SdlMixer mixer;
    platform::RecordingAdverts adverts;
    const platform::Connection card =
        adverts.onDisplay(&shell, [&shell] { shell.showAdvertCard(); });
    platform::AppNotices notices;
    platform::ScriptedRandom random(std::random_device{}());
    platform::Services services{mixer,
                                adverts,
                                notices,
                                random,
                                options.os,
                                shell.displaySurface(),
                                app::kAdvertAppId,
                                app::kAdvertUnitId,
                                {}};
    std::string error;
    std::unique_ptr<launcher::Launcher> root = app::makeLauncher(
        options.content, services, shell.waker(), shell.compositor().preparer(), error);
    if (!root) {
      std::cerr << "error: " << error << '\n';
      return 1;
    }
    shell.compositor().showPackagesIn(&root->loader());
    return shell.run(*root, root->loader(), notices);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 1;
  }
}
