// dressup: the app in a window.
#include <SDL.h>

#include <iostream>
#include <random>
#include <string>

#include "app/app.h"
#include "app/app_setup.h"
#include "app/content_dir.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sdl/window_shell.h"

namespace {

int usage() {
  std::cerr << "usage: dressup [--os NAME] [--content DIR] [--size WxH]\n";
  return 2;
}

}  // namespace

// Exits with 2 for a bad command line, 1 for missing data or a failed start, and otherwise with
// what the shell's run returns.
int main(int argc, char** argv) {
  app::Options options;
  if (!app::parseOptions(argc, argv, false, options)) return usage();
  if (options.os.empty()) options.os = platform::realOsName();
  // Found before the window opens, so missing data gives one line and no blank window.
  std::string error;
  const auto content = app::findContentDir(options.content, app::executableDir(), error);
  if (!content) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }

  try {
    // The order of these locals matters: the app is made over the mixer and the shell's
    // compositor, so both are declared before it and destroyed after it.
    platform::WindowShell shell({"Dress-up", options.width, options.height});
    platform::SdlMixer mixer;
    // Width and height are left at their defaults, as they only size a compositor the app makes
    // itself; here the shell brings one.
    app::AppSetup setup;
    setup.content = *content;
    setup.os = options.os;
    app::ShellParts parts;
    parts.mixer = &mixer;
    parts.compositor = &shell.compositor();
    parts.displaySurface = shell.displaySurface();
    parts.wake = shell.waker();
    parts.advertDisplayed = [&shell] { shell.showAdvertCard(); };
    // Replaces the fixed default seed, so that runs differ.
    parts.seed = std::random_device{}();
    auto made = app::App::make(setup, std::move(parts));
    if (!made) {
      std::cerr << "error: " << made.faults().front().line() << '\n';
      return 1;
    }
    const std::unique_ptr<app::App> app = std::move(*made);
    // The tap sound is the shell's, at the app's volume: no game sound, never counted.
    if (const std::string& tap = app->shellContent().tapSound; !tap.empty())
      shell.onTapAnswered([&mixer, &tap] { mixer.playEffect(tap); });
    shell.onFeedbackEnded([&mixer] { mixer.closeWhenSilent(); });
    // make() has already fitted the layout once; this covers later size changes. The callback
    // refers to the local app, which lives until run() has returned.
    shell.onResized([&app] { app->fitLayout(); });
    return shell.run(app->root(), app->loader(), app->services().notices);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 1;
  }
}
