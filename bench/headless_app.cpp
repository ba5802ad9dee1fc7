/*
 * Runs the whole app without a window for the benchmarks and drives it by node path. The content
 * directory, set by the caller or worked out on first use, goes to makeApp, which throws rather
 * than hand over an app whose start-up game is not there. HeadlessApp owns that app and keeps
 * references into it, so they live no longer than it does. A switch is a tap, the load's delivery
 * and a draw in one call, so timing it covers all three.
 */
#include "bench/headless_app.h"

#include <cstdlib>
#include <stdexcept>

#include "app/app_setup.h"
#include "launcher/menu_entries.h"
#include "platform/package_loader.h"
#include "platform/taps.h"

namespace bench {

namespace {

std::filesystem::path& chosenDir() {
  static std::filesystem::path dir;
  return dir;
}

bool holdsPackages(const std::filesystem::path& dir) {
  return std::filesystem::exists(dir / app::kLauncherScene) &&
         std::filesystem::exists(dir / "swf1f.dress");
}

// A variable that is set but empty counts as unset. The executable's directory is taken only when
// it holds both the launcher scene and the first game's package.
std::filesystem::path defaultDir() {
  if (const char* env = std::getenv("DRESSUP_BENCH_CONTENT"); env && *env) return env;
  if (const std::filesystem::path beside = app::executableDir(); holdsPackages(beside))
    return beside;
  return DRESSUP_TEST_CONTENT;
}

}  // namespace

void setContentDir(std::filesystem::path dir) { chosenDir() = std::move(dir); }

const std::filesystem::path& contentDir() {
  // An empty path means not chosen yet. The default is worked out once and kept, so later calls
  // return the same directory unless setContentDir replaces it.
  if (chosenDir().empty()) chosenDir() = defaultDir();
  return chosenDir();
}

std::string gameEntry(int number) {
  // Game 1 is entry 0. Number 0 turns into a huge index, which at() rejects with an exception.
  return std::string(launcher::kMenuEntries.at(static_cast<std::size_t>(number - 1)));
}

namespace {

std::unique_ptr<app::App> makeApp(int width, int height, const std::filesystem::path& content) {
  app::AppSetup setup;
  setup.content = content;
  setup.os = "linux";
  setup.width = width;
  setup.height = height;
  auto made = app::App::make(setup, {});
  if (!made)
    throw std::runtime_error("no launcher in " + content.string() + ": " +
                             made.faults().front().line());
  std::unique_ptr<app::App> app = std::move(*made);
  app->finishLoading();
  if (!app->loader().content()) throw std::runtime_error("the start-up game did not load");
  return app;
}

}  // namespace

// Members are initialised in the order of their declaration, so app_ must stay declared before the
// two references taken from it.
HeadlessApp::HeadlessApp(int width, int height, const std::filesystem::path& content)
    : app_(makeApp(width, height, content)),
      compositor(*app_->compositor()),
      root(*app_->launcher()) {
  draw();
}

HeadlessApp::~HeadlessApp() = default;

platform::Node& HeadlessApp::node(std::string_view path) const {
  platform::Node* found = app_->find(path);
  if (!found) throw std::runtime_error("no node " + std::string(path));
  return *found;
}

void HeadlessApp::tap(std::string_view path) {
  if (!platform::dispatchTap(node(path)))
    throw std::runtime_error("no handler ran for " + std::string(path));
}

void HeadlessApp::switchTo(int number) {
  tap(gameEntry(number));
  root.loader().deliver(true);
  if (!root.loader().content()) throw std::runtime_error(gameEntry(number) + " did not load");
  draw();
}

}  // namespace bench
