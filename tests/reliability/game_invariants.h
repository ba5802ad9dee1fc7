#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/node.h"

namespace reliability {

// What the checker remembers of one loaded game: where the doll stood when it loaded and the
// frames that shuffles may have put each garment layer on.
struct GameHistory {
  double startX = 0;
  std::map<std::string, std::set<int>> drawnFrames;  // garment layer -> frames drawn

  // Records one random value that a shuffle took: any garment layer may land on its frame.
  void drew(const platform::Node& game, double u);
};

// The garment layers of the doll, below `body`.
const std::vector<std::string>& garmentLayers();

// Every invariant of a running game that does not hold, one line each; empty when all hold.
// `variant` is "A" to "E".
std::vector<std::string> gameFaults(const platform::Node& game, const std::string& variant,
                                    const GameHistory& history);

// Every node named `name` in the tree of `root`, with its path.
std::vector<std::string> pathsNamed(const platform::Node& root, const std::string& name);

}  // namespace reliability
