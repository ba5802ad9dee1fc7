#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dressuptest {

// One panel: its category button in `btns` and its nodes in `brder`, the first of them the one
// that stands for the whole panel.
struct PanelRow {
  std::string button;
  std::vector<std::string> nodes;
};

inline std::vector<std::string> numberedNames(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) names.push_back(prefix + std::to_string(k));
  return names;
}

// The thirteen panels of `variant`, in the order of their buttons. Without face options (B, C)
// the eye-colour panel has no nodes and the lip panel is the marker `eye_1`.
inline std::vector<PanelRow> panelsOf(std::string_view variant) {
  std::vector<std::string> hairStyles = numberedNames("hair0", 6);
  for (const std::string& name : numberedNames("bang0", 6)) hairStyles.push_back(name);
  const bool face = variant != "B" && variant != "C";
  return {
      {"hair_1", hairStyles},
      {"hair_2", {"hair_2_ok", "hair_2_del"}},
      {"eye_1", face ? std::vector<std::string>{"eye_1"} : std::vector<std::string>{}},
      {"eye_2", {"eye_2_ok", "eye_2_del"}},
      {"lips", face ? numberedNames("lips0", 5) : std::vector<std::string>{"eye_1"}},
      {"dress_1", numberedNames("dress_1_", 6)},
      {"dress_2", numberedNames("dress_2_", 6)},
      {"dress_3", numberedNames("dress_3_", 6)},
      {"shoes", numberedNames("shoes_", 6)},
      {"socks", numberedNames("socks_", 4)},
      {"accs", numberedNames("accs_", 6)},
      {"skins", {"body"}},
      {"backs", {"bg"}},
  };
}

}  // namespace dressuptest
