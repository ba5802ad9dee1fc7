#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "launcher/launcher.h"
#include "platform/package.h"
#include "platform/services.h"

namespace app {

// The advert identifiers, build settings with neutral placeholder values.
inline constexpr const char* kAdvertAppId = DRESSUP_ADVERT_APP_ID;
inline constexpr const char* kAdvertUnitId = DRESSUP_ADVERT_UNIT_ID;

// The launcher's scene file, in the content folder.
inline constexpr const char* kLauncherScene = "launcher.dress";

// Reads the launcher's scene from `contentDir`, gives the services a loader maker that loads
// games from the same folder, and makes the launcher (which starts loading the first game).
// `wake` is called on the loader's worker when a load is ready for delivery; `prepare` runs on
// the worker for every package read. On a missing or broken launcher scene returns nullptr and
// sets `error`.
std::unique_ptr<launcher::Launcher> makeLauncher(const std::filesystem::path& contentDir,
                                                 platform::Services& services,
                                                 std::function<void()> wake,
                                                 std::function<void(platform::Package&)> prepare,
                                                 std::string& error);

// The programs' options: --os NAME, --content DIR, --size WxH, and for the driver a script file.
struct Options {
  std::string os;                 // empty: the real OS
  std::filesystem::path content;  // empty: beside the executable
  int width = 1280;
  int height = 800;
  std::string script;  // empty: standard input
};
// Reads the options; `takesScript` allows one file argument. False on a fault.
bool parseOptions(int argc, char** argv, bool takesScript, Options& options);

// The folder of the running executable (packages lie beside it).
std::filesystem::path executableDir();

}  // namespace app
