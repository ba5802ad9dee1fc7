// dressup-script: the app headless, driven by commands one a line (from a file or stdin).
#include <iostream>
#include <string>

#include "app/app.h"
#include "app/app_setup.h"
#include "app/content_dir.h"
#include "platform/headless/script_file.h"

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
  std::string error;
  const auto content = app::findContentDir(options.content, app::executableDir(), error);
  if (!content) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }

  // Screenshots draw through the same compositor as the window, at the surface size asked for.
  app::AppSetup setup;
  setup.content = *content;
  setup.os = options.os;
  setup.width = options.width;
  setup.height = options.height;
  auto made = app::App::make(setup, {});
  if (!made) {
    std::cerr << "error: " << made.faults().front().line() << '\n';
    return 1;
  }
  const std::unique_ptr<app::App> app = std::move(*made);
  // The start-up load completes before the first command.
  app->finishLoading();

  platform::ScriptDriver driver(app->scriptTarget(), std::cout, std::cerr);
  if (options.script.empty()) return driver.run(std::cin);
  const std::unique_ptr<std::istream> in = platform::openScriptFile(options.script, error);
  if (!in) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  return driver.run(*in);
}
