#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class Node;

// The driver's JSON: keys in the order they were added, every double in its shortest form
// that reads back to the same value (as `shortestNumber` prints it).
using DumpJson = nlohmann::ordered_json;

// One node and its subtree; `game` (the loaded game's root) is dumped under the name "game".
DumpJson nodeJson(const Node& node, const Node* game = nullptr);
// `value` as one line of JSON. Integers print as integers, doubles by `shortestNumber`.
std::string writeJson(const DumpJson& value);
// The dump of one node and its subtree, as one line of JSON.
std::string dumpNode(const Node& node, const Node* game = nullptr);
// A double in its shortest form that reads back to the same value ("2", "0.1", "1e-07").
std::string shortestNumber(double value);

}  // namespace platform
