// The invariant checker itself: a game at start passes, and each way of breaking a game state
// is caught with a line that names it.
#include <gtest/gtest.h>

#include <functional>

#include "launcher/menu_entries.h"
#include "platform/package_loader.h"
#include "tests/reliability/game_invariants.h"
#include "tests/support/app_rig.h"

namespace {

using platform::Node;

// Joins the faults into one text, so that no faults compares equal to "" and a failed comparison
// prints them all.
std::string joinedFaults(const std::vector<std::string>& faults) {
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  return all;
}

TEST(GameInvariants, HoldAtStartAndCatchEachBrokenState) {
  struct Case {
    std::string label;
    std::string variant;
    std::function<void(Node& game)> breakIt;
    std::string expected;
  };
  // The result is used without a null check, so each path in the table must exist in its case's
  // variant.
  const auto node = [](Node& game, const char* path) { return game.find(path); };
  // Each entry breaks one rule and gives a piece of the fault line it must cause. Socks on frame
  // 21, for example, are past their last item frame, 16, and a scale of 4.2 is past the 4.1 limit.
  const std::vector<Case> cases = {
      {"two panels", "A", [&](Node& g) { node(g, "brder/bg")->setVisible(true); }, "2 panels open"},
      {"half a panel", "A", [&](Node& g) { node(g, "brder/bang03")->setVisible(false); },
       "bang03 is not shown with hair01"},
      {"highlight off its base", "A", [&](Node& g) { node(g, "body/hair")->goToFrame(4); },
       "body/hair_hl on frame 1, body/hair on frame 4"},
      {"teeth off the lips", "A", [&](Node& g) { node(g, "body/teeth")->goToFrame(3); },
       "body/teeth on frame 3"},
      {"garment between items", "A", [&](Node& g) { node(g, "body/socks")->goToFrame(21); },
       "socks on frame 21"},
      {"zoom too far", "A", [&](Node& g) { node(g, "body")->setScaleX(4.2); }, "zoom"},
      {"doll moved", "A", [&](Node& g) { node(g, "body")->setX(node(g, "body")->x() + 1); },
       "doll at x"},
      {"two sound buttons", "A", [&](Node& g) { node(g, "_stop")->setVisible(true); },
       "_on and _stop"},
      {"follower alone", "D", [&](Node& g) { node(g, "body/extra02b")->setVisible(true); },
       "extra02b is not shown with extra02"},
  };
  // A fresh app for each case keeps one broken state from leaking into the next.
  for (const Case& c : cases) {
    testsupport::AppRig app;
    // Loads menu entries in turn until one turns out to be of the wanted variant; the assertion
    // after the loop catches running out of entries.
    for (int n = 1; n <= 20 && app.root->loader().variant() != c.variant; ++n)
      app.run("tap " + std::string(launcher::kMenuEntries[static_cast<std::size_t>(n - 1)]) +
              "\nwait\n");
    ASSERT_EQ(app.root->loader().variant(), c.variant);
    Node& game = *app.root->loader().content();
    const std::string& variant = c.variant;
    // No draws are recorded, so no garment frame is excused as a shuffle's.
    reliability::GameHistory history;
    // Must be read before the state is broken, or the moved doll would match its own new place.
    history.startX = game.find("body")->x();
    ASSERT_EQ(joinedFaults(reliability::gameFaults(game, variant, history)), "") << c.label;
    c.breakIt(game);
    // Looks for the expected piece anywhere in the text, so further faults from the same change do
    // not matter.
    EXPECT_NE(joinedFaults(reliability::gameFaults(game, variant, history)).find(c.expected),
              std::string::npos)
        << c.label << " (" << variant << ")";
  }
}

}  // namespace
