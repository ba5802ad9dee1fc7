#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// The advert identifiers, build settings with neutral placeholder values.
inline constexpr const char* kAdvertAppId = DRESSUP_ADVERT_APP_ID;
inline constexpr const char* kAdvertUnitId = DRESSUP_ADVERT_UNIT_ID;

// The launcher's scene file, in the content folder.
inline constexpr const char* kLauncherScene = "launcher.dress";

// A surface size "WxH", each 1 to 8192. False, with the sizes untouched, on anything else.
bool parseSurfaceSize(std::string_view text, int& width, int& height);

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
