#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tools {

// Draws a package at the stage origin into a PNG. A game is first put into the state that the
// commands give, each one of: "tap PATH" (a path below the game's root), "random U" (queue an
// exact random value), "seed N". Options: "--size WxH" (default 1280x800).
int render(const std::filesystem::path& package, const std::filesystem::path& png,
           const std::vector<std::string>& args, std::ostream& err);

}  // namespace tools
