#pragma once

#include <array>
#include <string_view>

namespace launcher {

// The twenty menu entries, in menu order, from content/games.txt (the build writes them out).
// An entry's name is the base name of its package.
inline constexpr std::array<std::string_view, 20> kMenuEntries{
#include "launcher/menu_entries.inc"
};

// The package loaded at start.
inline constexpr std::string_view kStartPackage = "swf8f";

}  // namespace launcher
