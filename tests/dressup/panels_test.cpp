// Category buttons: each opens its own panel and closes the others, and changes nothing else.
#include <gtest/gtest.h>

#include "tests/dressup/game_fixture.h"
#include "tests/dressup/panel_table.h"

using dressuptest::changed;
using dressuptest::Game;
using dressuptest::PanelRow;

namespace {

// Which of the panels are open, as the list of their buttons.
std::vector<std::string> openPanels(const Game& g, const std::vector<PanelRow>& panels) {
  std::vector<std::string> open;
  for (const PanelRow& panel : panels) {
    int shown = 0;
    for (const std::string& node : panel.nodes) shown += g.visible("brder/" + node) ? 1 : 0;
    EXPECT_TRUE(shown == 0 || shown == static_cast<int>(panel.nodes.size()))
        << panel.button << " is half open";
    if (shown) open.push_back(panel.button);
  }
  return open;
}

TEST(Panels, EveryCategoryTapLeavesExactlyItsOwnPanelOpenAndTheDollAsItWas) {
  for (const char* variant : {"A", "D", "E"}) {
    Game g(variant);
    const std::vector<PanelRow> panels = dressuptest::panelsOf(variant);
    g.queue({0.1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    g.taps({"btns/shuffle", "btns/accs", "brder/accs_3", "btns/dress_2", "brder/c_9"});
    // Every order of taps: forward through the table, then backward, then each button twice.
    std::vector<std::string> order;
    for (const PanelRow& p : panels) order.push_back(p.button);
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) order.push_back(it->button);
    for (const PanelRow& p : panels) order.insert(order.end(), {p.button, p.button});
    for (const std::string& button : order) {
      const auto doll = g.snapshot("body");
      const auto others = g.snapshot("backs");
      g.tap("btns/" + button);
      EXPECT_EQ(openPanels(g, panels), std::vector<std::string>{button}) << variant;
      EXPECT_EQ(changed(doll, g.snapshot("body")), std::vector<std::string>{}) << button;
      EXPECT_EQ(changed(others, g.snapshot("backs")), std::vector<std::string>{}) << button;
      for (int k = 1; k <= 48; ++k) ASSERT_TRUE(g.visible("brder/c_" + std::to_string(k)));
      EXPECT_TRUE(g.visible("brder"));
    }
  }
}

TEST(Panels, ACategoryTapTouchesNoStageButtonAndNoColourSetting) {
  Game g("A");
  g.tap("brder/c_22");  // cl now holds (255, 0, 0)
  const auto buttons = g.snapshot("btns");
  g.tap("btns/dress_1");
  EXPECT_EQ(changed(buttons, g.snapshot("btns")), std::vector<std::string>{});
  // The next swatch sets all three offsets itself; nothing was applied by the category tap.
  EXPECT_FALSE(g.tinted("body/tops"));
}

// Without face options there is no eye-colour panel and the lip panel is the marker `eye_1`.
TEST(Panels, WithoutFaceOptionsLipsOpensTheMarkerAndEyeColourClosesEverything) {
  for (const char* variant : {"B", "C"}) {
    Game g(variant);
    const std::vector<PanelRow> panels = dressuptest::panelsOf(variant);
    for (const PanelRow& p : panels) {
      g.tap("btns/" + p.button);
      const std::vector<std::string> expected =
          p.button == "eye_1" ? std::vector<std::string>{} : std::vector<std::string>{p.button};
      EXPECT_EQ(openPanels(g, panels), expected) << variant << " " << p.button;
    }
    g.taps({"btns/lips", "btns/eye_1"});
    EXPECT_FALSE(g.visible("brder/eye_1"));
    g.tap("btns/lips");
    EXPECT_TRUE(g.visible("brder/eye_1"));
    g.tap("btns/eye_2");
    EXPECT_FALSE(g.visible("brder/eye_1"));
  }
}

}  // namespace
