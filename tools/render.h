#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tools {

// Draws a package alone at the stage origin into a PNG, after running driver commands on it
// (the script driver's language: "tap game/btns/shuffle", "seed 7", "random 0.5", "dump", ...;
// a game's root is `game`). Options: "--size WxH" (default 1280x800). What the commands print
// goes to `out`, their faults to `err`.
int render(const std::filesystem::path& package, const std::filesystem::path& png,
           const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
