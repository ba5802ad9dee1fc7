// Swatches and the colour router.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/dressup/game_fixture.h"

using dressuptest::changed;
using dressuptest::Game;
using dressuptest::rgb;
using dressuptest::sorted;
using Paths = std::vector<std::string>;

namespace {

// One row of the routing table, run once for each letter of `variants`: "ADE" makes three separate
// games, so no tint carries over from one variant to the next.
struct RouteCase {
  std::string variants;
  std::vector<std::string> setup;  // taps before the swatch
  Paths changes;                   // exactly these nodes change: shown and tinted
};

// An empty change list means the swatch must alter no node at all. In the accs rows that is the
// case until accs_2 and accs_5 are tapped; then extra02 and extra05 take the tint, and in D
// extra02b as well.
const std::vector<RouteCase> kRoutes{
    {"ADE", {"btns/hair_1"}, {"body/hair", "body/bang", "body/eyebrows"}},
    {"C", {"btns/hair_1"}, {"body/hair", "body/bang", "body/eyebrows"}},
    {"B", {"btns/hair_1"}, {"body/hair", "body/bang"}},
    {"ABCDE", {"btns/hair_2", "brder/hair_2_del"}, {"body/hair_hl", "body/bang_hl"}},
    {"ADE", {"btns/eye_2", "brder/eye_2_del"}, {"body/eyes/eyeshadow01", "body/eyes/eyeshadow02"}},
    {"BC", {"btns/eye_2", "brder/eye_2_del"}, {}},
    {"ABCDE", {"btns/lips"}, {"body/lips"}},
    {"ABCDE", {"btns/dress_1"}, {"body/tops"}},
    {"ABCDE", {"btns/dress_2"}, {"body/bottoms"}},
    {"ABCDE", {"btns/dress_3"}, {"body/dress_3"}},
    {"ABCDE", {"btns/shoes"}, {"body/shoes"}},
    {"ABCDE", {"btns/socks"}, {"body/socks"}},
    {"ABCDE", {"btns/accs", "body/extra01", "body/extra04"}, {}},
    {"ABCE",
     {"btns/accs", "body/extra01", "body/extra04", "brder/accs_2", "brder/accs_5"},
     {"body/extra02", "body/extra05"}},
    {"D",
     {"btns/accs", "body/extra01", "body/extra04", "brder/accs_2", "brder/accs_5"},
     {"body/extra02", "body/extra02b", "body/extra05"}},
    {"ADE", {"btns/eye_1"}, {"body/eyes/eye01", "body/eyes/eye02"}},
    {"BC", {"btns/eye_1"}, {}},
    {"ABCDE", {"btns/skins"}, {"body/body", "body/head"}},
    {"ABCDE", {"btns/backs"}, {"backs"}},
};

// Comparing whole snapshots catches a layer tinted by mistake as well as one left out. The table
// lists layers in reading order (hair before bang), so both sides are sorted first.
TEST(Router, ASwatchShowsAndTintsExactlyTheLayersOfTheOpenPanel) {
  for (const RouteCase& c : kRoutes) {
    for (char variant : c.variants) {
      Game g(std::string(1, variant));
      for (const std::string& tap : c.setup) g.tap(tap);
      const auto before = g.snapshot();
      // The swatch must run a handler even where the row expects no change, as for eye_1 in B and
      // C.
      ASSERT_TRUE(g.tap("brder/c_22"));
      const std::string what = std::string(1, variant) + " after " + c.setup.back();
      EXPECT_EQ(sorted(changed(before, g.snapshot())), sorted(c.changes)) << what;
      for (const std::string& path : c.changes) {
        // The difference alone would also accept a node that was merely shown or got another
        // colour, so the tint is checked by value: c_22 adds 255 to red and leaves the red
        // multiplier at 1.
        EXPECT_EQ(g.offsets(path), rgb(255, 0, 0)) << what << " " << path;
        EXPECT_EQ(g.at(path).colorTransform().redMultiplier, 1);
        EXPECT_EQ(g.at(path).colorTransform().alphaOffset, 0);
        EXPECT_TRUE(g.visible(path)) << what << " " << path;
      }
    }
  }
}

// Two panels forced open at once: the earlier row decides.
TEST(Router, TestsItsRowsInOrderAndStopsAtTheFirstVisibleOne) {
  struct Case {
    std::string variant;
    std::string earlier, later;  // nodes in `brder`
    std::string tinted, untouched;
  };
  // Each case pairs two rows of the router. With hair01 and bg both showing, c_20 must turn
  // body/hair to (0, 0, 255) and leave `backs` without a tint. In B the node eye_1 stands for the
  // lip panel, which is why its cases watch body/lips.
  const std::vector<Case> cases{
      {"A", "hair01", "bg", "body/hair", "backs"},
      {"A", "hair_2_ok", "eye_2_ok", "body/hair_hl", "body/eyes/eyeshadow01"},
      {"A", "lips01", "dress_1_1", "body/lips", "body/tops"},
      {"A", "socks_1", "accs_1", "body/socks", "body/extra01"},
      {"A", "accs_1", "eye_1", "body/extra01", "body/eyes/eye01"},
      {"A", "eye_1", "body", "body/eyes/eye01", "body/body"},
      {"A", "body", "bg", "body/body", "backs"},
      // Without face options the eyeshadow row still stops the search.
      {"B", "eye_2_ok", "eye_1", "", "body/lips"},
      {"B", "eye_1", "dress_1_1", "body/lips", "body/tops"},
  };
  for (const Case& c : cases) {
    Game g(c.variant);
    g.tap("btns/eye_1");  // B: no panel open; A: only the marker
    // Hiding the marker leaves no panel open in either variant, so the two nodes shown next are
    // what decides. Cases that name eye_1 show it again below.
    g.at("brder/eye_1").setVisible(false);
    g.at("brder/" + c.earlier).setVisible(true);
    g.at("brder/" + c.later).setVisible(true);
    g.tap("brder/c_20");
    // An empty name means the deciding row tints nothing, so the one thing left to check is that
    // the later row was not reached.
    if (!c.tinted.empty()) {
      EXPECT_EQ(g.offsets(c.tinted), rgb(0, 0, 255)) << c.earlier;
    }
    EXPECT_FALSE(g.tinted(c.untouched)) << c.earlier << " before " << c.later;
  }
}

// The hair panel is open at the start, so both swatches go to the hair. The second replaces the
// first: c_4 sets (139, 0, 0), and adding c_20 to it would give (139, 0, 255) instead of (0, 0,
// 255).
TEST(Palette, OnlyTheLastSwatchCountsAndATintIsACopyOfTheSetting) {
  Game g("A");
  g.taps({"brder/c_4", "brder/c_20"});
  EXPECT_EQ(g.offsets("body/hair"), rgb(0, 0, 255));
  const auto once = g.snapshot();
  g.tap("brder/c_20");
  EXPECT_EQ(changed(once, g.snapshot()), Paths{});
  // A later swatch for another panel does not reach the hair.
  g.taps({"btns/dress_1", "brder/c_1"});
  EXPECT_EQ(g.offsets("body/tops"), rgb(-180, -180, -180));
  EXPECT_EQ(g.offsets("body/hair"), rgb(0, 0, 255));
  // Again a replacement: (-180, -180, -180) gives way to (64, 220, 208), where a sum would be
  // (-116, 40, 28).
  g.tap("brder/c_48");
  EXPECT_EQ(g.offsets("body/tops"), rgb(64, 220, 208));
}

TEST(Palette, TintsSurviveStylesStripsAndPanelsAndNoSwatchReachesTeethOrPant) {
  Game g("A");
  for (const char* button : {"hair_1", "lips", "skins"}) {
    // Three panels get the same colour, which reaches hair and fringe, lips, and body and head.
    // The taps after the loop change styles and panels without another swatch, so the five layers
    // must still hold it.
    g.tap(std::string("btns/") + button);
    g.tap("brder/c_13");
  }
  g.taps({"btns/hair_1", "brder/hair03", "brder/bang06", "btns/lips", "brder/lips05", "btns/del",
          "btns/accs", "btns/backs"});
  for (const char* layer : {"body/hair", "body/bang", "body/lips", "body/body", "body/head"})
    EXPECT_EQ(g.offsets(layer), rgb(220, 250, 0)) << layer;
  // The highlight layer belongs to the hair_2 panel, which is not opened here, so it stays plain
  // too.
  for (const char* layer : {"body/teeth", "body/pant", "body/pant_1", "body/hair_hl"})
    EXPECT_FALSE(g.tinted(layer)) << layer;
}

TEST(Palette, WithNoPanelOpenASwatchChangesNothingOnScreen) {
  for (const char* variant : {"B", "C"}) {
    Game g(variant);
    // In B and C this button closes the open panel and opens none, so the router finds no visible
    // row for any of the 48 swatches.
    g.tap("btns/eye_1");
    const auto before = g.snapshot();
    for (int k = 1; k <= 48; ++k) g.tap("brder/c_" + std::to_string(k));
    EXPECT_EQ(changed(before, g.snapshot()), Paths{}) << variant;
  }
}

}  // namespace
