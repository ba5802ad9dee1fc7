/*
 * Loads one package into an app, runs the given commands through a script driver and saves a
 * screenshot of the outcome. Arguments are sorted into sizes and commands before the app is made,
 * because the surface size is part of its setup. The status is 2 for a bad size and 1 when
 * loading, a command or the writing fails.
 */
#include "tools/render.h"

#include "app/app.h"
#include "app/app_setup.h"
#include "platform/package_loader.h"

namespace tools {

namespace {

// Why a package did not load: its read faults, or its scene's faults against its controller
// (these name the entry in the package, so the package's name goes first).
void explain(const std::filesystem::path& file, const platform::PackageLoader& loader,
             std::ostream& err) {
  // The file is read again only to tell the two kinds of fault apart.
  const bool read = platform::readPackageFile(file).ok();
  for (const auto& f : loader.lastFaults())
    err << (read ? file.filename().string() + ": " : "") << f.line() << '\n';
}

}  // namespace

int render(const std::filesystem::path& file, const std::filesystem::path& png,
           const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  app::AppSetup setup;
  // The path is made absolute first because a bare file name has an empty parent path.
  setup.content = std::filesystem::absolute(file).parent_path();
  setup.os = "linux";
  setup.package = file.filename().string();
  std::vector<std::string> commands;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--size" && i + 1 < args.size()) {
      if (!app::parseSurfaceSize(args[++i], setup.width, setup.height)) {
        err << "render: bad size " << args[i] << '\n';
        return 2;
      }
    } else {
      commands.push_back(args[i]);
    }
  }

  auto made = app::App::make(setup, {});
  if (!made) {
    err << made.faults().front().line() << '\n';
    return 1;
  }
  const std::unique_ptr<app::App> app = std::move(*made);
  app->finishLoading();
  if (!app->loader().content()) {
    explain(file, app->loader(), err);
    return 1;
  }
  platform::ScriptDriver driver(app->scriptTarget(), out, err);
  for (const std::string& command : commands)
    if (!driver.runLine(command)) break;
  // Checked before the screenshot, so a failed command writes no picture.
  if (driver.status() != 0) return 1;
  if (!app->screenshot(png.string())) {
    err << png.string() << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace tools
