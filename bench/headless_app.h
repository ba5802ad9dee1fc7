#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/app.h"
#include "launcher/launcher.h"
#include "platform/render/compositor.h"

namespace bench {

// Where the packages lie: `--content DIR`, else $DRESSUP_BENCH_CONTENT, else the real packages
// beside the executable when they are there, else the packed test packages.
void setContentDir(std::filesystem::path dir);
[[nodiscard]] const std::filesystem::path& contentDir();

// The whole app headless, the script driver's assembly, drawing through the compositor at one
// surface size. The start-up game has loaded and been drawn.
class HeadlessApp {
 public:
  HeadlessApp(int width, int height, const std::filesystem::path& content = contentDir());
  ~HeadlessApp();

  // The node at `path` from the launcher's root; `game/...` starts at the loaded game's root.
  // Throws when there is none.
  [[nodiscard]] platform::Node& node(std::string_view path) const;
  // A tap whose topmost hit node is `path`; throws when no handler ran.
  void tap(std::string_view path);
  void draw() { compositor.draw(root); }
  // Menu tap on game `number` (1..20), its load delivered, the new game drawn.
  void switchTo(int number);

 private:
  std::unique_ptr<app::App> app_;

 public:
  platform::Compositor& compositor;
  launcher::Launcher& root;
};

// The menu entry of game `number`: "swf1f" ... "swf20f".
[[nodiscard]] std::string gameEntry(int number);

}  // namespace bench
