#pragma once

#include <array>
#include <string_view>

namespace testsupport {

// One row of content/games.txt: a game's package base name and its controller variant. The
// test packages carry the same variants as the real games of the same names.
struct GameRow {
  std::string_view entry;
  std::string_view variant;
};

// The twenty games in menu order (the build writes the rows out from content/games.txt).
inline constexpr std::array<GameRow, 20> kGames{{
#include "content/games.inc"
}};

}  // namespace testsupport
