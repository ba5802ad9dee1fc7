#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The folder the packages are read from. `given` (from --content) is taken as it is. With none,
// the first of these that holds the launcher's scene: beside the executable (a build folder),
// then the data folder at its place relative to the installed executable, so an install under
// /usr, /usr/local or in an unpacked folder finds its own data. When the scene is not there,
// returns nothing and sets `error` to one line naming every place looked in.
std::optional<std::filesystem::path> findContentDir(const std::filesystem::path& given,
                                                    const std::filesystem::path& executableDir,
                                                    std::string& error);

}  // namespace app
