#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app_notices.h"
#include "platform/fault.h"
#include "platform/headless/null_mixer.h"
#include "platform/headless/recording_mixer.h"
#include "platform/headless/script_driver.h"
#include "platform/random_source.h"
#include "platform/render/compositor.h"
#include "platform/services.h"
#include "platform/stage.h"
#include "platform/stage_layout.h"
#include "platform/stand_in_adverts.h"

namespace launcher {
class Launcher;
}
namespace platform {
class PackageLoader;
}

namespace app {

// What the app is made over.
struct AppSetup {
  std::filesystem::path content;  // the folder of the packages and the launcher's scene
  std::string os;                 // what the OS query answers
  int width = 1280;               // the app's own compositor's surface
  int height = 800;
  // Whether the app draws: without it nothing is pre-rasterised or drawn (the unit tests).
  bool draws = true;
  // When set, the app shows this one package file from `content` alone, with no menu (what
  // `dresspack render` draws); a package without a variant shows its scene as it is.
  std::string package;
};

// What a shell brings of its own; each one left empty is the headless one.
struct ShellParts {
  platform::SoundMixer* mixer = nullptr;       // empty: a mixer with no audio device
  platform::Compositor* compositor = nullptr;  // empty: the app's own, at the setup's size
  void* displaySurface = nullptr;              // handed to the advert service
  // Called on the loader's worker when a load is ready for `PackageLoader::deliver`.
  std::function<void()> wake;
  // Called when the advert stand-in displays an advert (the shell draws its card).
  std::function<void()> advertDisplayed;
  std::uint64_t seed = 1;  // of the random source
};

// What the launcher's package carries for the shell rather than for the display tree.
struct ShellContent {
  std::string tapSound;  // Ogg bytes the shell plays for a tap that reaches a handler, or empty
};

// The services the launcher and the games are handed: the sound mixer (a shell's, or one with
// no device), the advert stand-in, the app notices and the random source. Sound goes through
// the script driver's record of it, so a driver can run on any shell's app.
class AppServices {
 public:
  AppServices(std::string os, platform::SoundMixer* mixer = nullptr, void* displaySurface = nullptr,
              std::uint64_t seed = 1);
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  platform::NullMixer silentMixer;  // the mixer unless a shell brings its own
  platform::RecordingMixer mixer;   // what the launcher and the games play through
  platform::StandInAdverts adverts;
  platform::AppNotices notices;
  platform::SeededRandom random;
  platform::Services services;
};

// One app: the services, the launcher (or one package alone) with its package loader, and the
// compositor that draws it. The script driver, the tests, the benchmarks, `dresspack render`
// and the window shell all build on it.
class App {
 public:
  // Reads the launcher's scene (or starts loading the one package). A missing or broken
  // launcher scene gives its faults.
  static platform::Result<std::unique_ptr<App>> make(const AppSetup& setup, ShellParts parts);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  [[nodiscard]] platform::Node& root() { return *root_; }
  // The launcher, the root of an app with a menu; null for one package alone.
  [[nodiscard]] launcher::Launcher* launcher() { return launcher_; }
  [[nodiscard]] platform::PackageLoader& loader() { return *loader_; }
  // Null when the app does not draw.
  [[nodiscard]] platform::Compositor* compositor() { return compositor_; }
  [[nodiscard]] AppServices& services() { return services_; }
  [[nodiscard]] const std::string& os() const { return os_; }
  [[nodiscard]] const ShellContent& shellContent() const { return shellContent_; }

  // Lays the launcher out for the compositor's surface: its portrait layout on a surface taller
  // than wide (when its package has one), else its own. Shells call it after every resize.
  void fitLayout();
  [[nodiscard]] bool portrait() const { return portrait_; }

  // Delivers every load under way (the start-up load, or the one package).
  void finishLoading();
  // The node at a driver path (`game/...` starts at the loaded game's root), or nullptr.
  [[nodiscard]] platform::Node* find(std::string_view path);
  // Draws the current picture into a PNG file; false when it cannot be written or the app
  // does not draw.
  bool screenshot(const std::string& file);
  // What the script driver drives: this app.
  [[nodiscard]] platform::ScriptTarget scriptTarget();

 private:
  App(const AppSetup& setup, ShellParts& parts);

  AppServices services_;
  std::string os_;
  platform::Connection advertCard_;  // the shell's advert card, shown on display
  std::unique_ptr<platform::Compositor> ownCompositor_;
  platform::Compositor* compositor_ = nullptr;
  platform::Stage stage_;  // owns the tree: the launcher, or the one package's root
  platform::Node* root_ = nullptr;
  launcher::Launcher* launcher_ = nullptr;
  ShellContent shellContent_;
  std::optional<platform::StageLayouts> layouts_;
  bool portrait_ = false;  // the scene's own layout is the landscape one
  platform::PackageLoader* loader_ = nullptr;
};

}  // namespace app
