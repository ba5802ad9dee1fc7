/*
 * Picks the folder to read packages from by testing each candidate in order for the launcher's
 * scene, and gathers the failed ones for the error line.
 */
#include "app/content_dir.h"

#include <system_error>
#include <vector>

#include "app/app_setup.h"

namespace app {

std::optional<std::filesystem::path> findContentDir(const std::filesystem::path& given,
                                                    const std::filesystem::path& executableDir,
                                                    std::string& error) {
  std::vector<std::filesystem::path> places;
  if (!given.empty()) {
    places = {given};
  } else {
    places = {executableDir, (executableDir / DRESSUP_DATA_FROM_BINDIR).lexically_normal()};
  }
  std::string looked;
  for (const auto& place : places) {
    std::error_code ec;
    // With an error code passed, a missing or unreadable folder counts as no instead of throwing,
    // so the search goes on.
    if (std::filesystem::is_regular_file(place / kLauncherScene, ec)) return place;
    looked += (looked.empty() ? "" : " or ") + place.string();
  }
  error = std::string("no ") + kLauncherScene + " in " + looked +
          (given.empty() ? " (give the folder of the packages with --content DIR)" : "");
  return std::nullopt;
}

}  // namespace app
