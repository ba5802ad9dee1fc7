// Options, taps on worn items, and the strip.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/dressup/game_fixture.h"

using dressuptest::changed;
using dressuptest::Game;
using dressuptest::sorted;
using Paths = std::vector<std::string>;

namespace {

// One row per garment panel. Option number i + 1, tapped as "brder/" plus optionPrefix plus the
// number, must put "body/" plus layer on frames[i]. The length of frames therefore also sets how
// many options the test taps.
struct GarmentCase {
  std::string category;  // button that opens the panel
  std::string optionPrefix;
  std::string layer;
  std::vector<int> frames;
  bool hidesPant;
};

// Category and layer names differ for the first two rows: dress_1 dresses "tops" and dress_2
// dresses "bottoms", while dress_3 has a layer of its own name. Frames go up in fives, so option
// dress_1_3 has index 2 and expects frame 11. Socks have four options, not six.
const std::vector<GarmentCase> kGarments{
    {"dress_1", "dress_1_", "tops", {1, 6, 11, 16, 21, 26}, true},
    {"dress_2", "dress_2_", "bottoms", {1, 6, 11, 16, 21, 26}, false},
    {"dress_3", "dress_3_", "dress_3", {1, 6, 11, 16, 21, 26}, true},
    {"shoes", "shoes_", "shoes", {1, 6, 11, 16, 21, 26}, false},
    {"socks", "socks_", "socks", {1, 6, 11, 16}, false},
};

TEST(GarmentOptions, PutTheItemFrameClearTheTintAndHidePantForTopsAndDressesOnly) {
  for (const GarmentCase& c : kGarments) {
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // A fresh game for each option keeps pant visible at the start. Had an earlier option
      // already hidden it, hiding it again would not show up in the diff below.
      Game g("A");
      const std::string option = "brder/" + c.optionPrefix + std::to_string(i + 1);
      const std::string layer = "body/" + c.layer;
      // The open panel decides which layer a swatch tints, so the category button has to come
      // first. The tint gives the option something to clear, and the assertion stops the case if
      // there is none.
      g.taps({("btns/" + c.category).c_str(), "brder/c_22"});
      ASSERT_TRUE(g.tinted(layer));
      const auto before = g.snapshot();
      ASSERT_TRUE(g.tap(option));
      EXPECT_EQ(g.frame(layer), c.frames[i]) << option;
      EXPECT_FALSE(g.tinted(layer)) << option;
      EXPECT_EQ(g.visible("body/pant"), !c.hidesPant) << option;
      // The diff lists paths, so a layer that changes both frame and tint counts once. Comparing
      // the whole list also catches an option that touches a layer it should not.
      Paths expected{layer};
      if (c.hidesPant) expected.push_back("body/pant");
      EXPECT_EQ(sorted(changed(before, g.snapshot())), sorted(expected)) << option;
    }
  }
}

// The second tap asks for the frame the layer is already on. An option that returned early on an
// unchanged frame would leave the tint in place and fail here.
TEST(GarmentOptions, ARepeatedOptionClearsATintAppliedInBetween) {
  Game g("A");
  g.taps({"btns/dress_1", "brder/dress_1_3"});
  EXPECT_EQ(g.frame("body/tops"), 11);
  EXPECT_FALSE(g.visible("body/pant"));
  g.tap("brder/c_4");
  EXPECT_EQ(g.offsets("body/tops"), dressuptest::rgb(139, 0, 0));
  g.tap("brder/dress_1_3");
  EXPECT_EQ(g.frame("body/tops"), 11);
  EXPECT_FALSE(g.tinted("body/tops"));
  g.tap("brder/c_20");  // a further swatch tints the new top again
  EXPECT_EQ(g.offsets("body/tops"), dressuptest::rgb(0, 0, 255));
}

// The three layers hold their frames independently: putting on a dress does not bare tops or
// bottoms, and a later top does not bare the dress.
TEST(GarmentOptions, ADressTakesNothingOffAndNothingTakesTheDressOff) {
  Game g("A");
  g.taps({"btns/dress_1", "brder/dress_1_1", "btns/dress_2", "brder/dress_2_1", "btns/dress_3",
          "brder/dress_3_1"});
  EXPECT_EQ(g.frame("body/tops"), 1);
  EXPECT_EQ(g.frame("body/bottoms"), 1);
  EXPECT_EQ(g.frame("body/dress_3"), 1);
  g.taps({"btns/dress_1", "brder/dress_1_2"});
  EXPECT_EQ(g.frame("body/dress_3"), 1);
}

// A style option moves two layers to the same frame, and that frame is the option's own number:
// hair04 puts hair and hair_hl on 4.
struct StyleCase {
  std::string option, layer, companion;
  int frame;
};

TEST(StyleOptions, MoveTheLayerAndItsCompanionAndNothingElse) {
  std::vector<StyleCase> cases;
  for (int k = 1; k <= 6; ++k) {
    cases.push_back({"bang0" + std::to_string(k), "bang", "bang_hl", k});
    cases.push_back({"hair0" + std::to_string(k), "hair", "hair_hl", k});
  }
  for (int k = 1; k <= 5; ++k) cases.push_back({"lips0" + std::to_string(k), "lips", "teeth", k});
  for (const StyleCase& c : cases) {
    Game g("A");
    // Tinted and with the highlights hidden: both must stay so.
    g.taps({"btns/hair_1", "brder/c_9", "btns/lips", "brder/c_9", "btns/hair_2", "brder/hair_2_del",
            "brder/c_9", "brder/hair_2_del", "btns/hair_1", "btns/lips"});
    // Bang and hair options share the hair_1 panel. The setup above ends on the lips panel, so the
    // right one is opened before the option is tapped.
    const std::string panelButton = c.layer == "lips" ? "btns/lips" : "btns/hair_1";
    g.tap(panelButton);
    // Start from another style so that the tap shows.
    g.at("body/" + c.layer).goToFrame(c.frame == 1 ? 2 : 1);
    // The companion must start off its target too, or it would be missing from the diff. Option 1
    // starts from frame 2, and the others start from frame 1.
    g.at("body/" + c.companion).goToFrame(c.frame == 1 ? 2 : 1);
    const auto before = g.snapshot();
    ASSERT_TRUE(g.tap("brder/" + c.option));
    EXPECT_EQ(g.frame("body/" + c.layer), c.frame) << c.option;
    EXPECT_EQ(g.frame("body/" + c.companion), c.frame) << c.option;
    EXPECT_EQ(sorted(changed(before, g.snapshot())),
              sorted({"body/" + c.layer, "body/" + c.companion}))
        << c.option;
  }
}

// Hiding the highlights does not stop them following the style. If hidden layers were skipped,
// switching them back on would show highlights of an older style over hair 4 and bang 2.
TEST(StyleOptions, HiddenHighlightsFollowTheStyleAndShowMatchingWhenSwitchedOn) {
  Game g("A");
  g.taps({"btns/hair_2", "brder/hair_2_del", "btns/hair_1", "brder/hair04", "brder/bang02"});
  EXPECT_FALSE(g.visible("body/hair_hl"));
  EXPECT_EQ(g.frame("body/hair_hl"), 4);
  EXPECT_EQ(g.frame("body/bang_hl"), 2);
  g.taps({"btns/hair_2", "brder/hair_2_ok"});
  EXPECT_TRUE(g.visible("body/hair_hl"));
  EXPECT_TRUE(g.visible("body/bang_hl"));
  EXPECT_EQ(g.frame("body/hair_hl"), 4);
}

struct SwitchCase {
  std::string category, option;
  Paths layers;
  bool shows;
};

TEST(OnOffOptions, SetOnlyTheVisibilityOfTheirLayers) {
  const std::vector<SwitchCase> cases{
      {"hair_2", "hair_2_del", {"body/hair_hl", "body/bang_hl"}, false},
      {"hair_2", "hair_2_ok", {"body/hair_hl", "body/bang_hl"}, true},
      {"eye_2", "eye_2_del", {"body/eyes/eyeshadow01", "body/eyes/eyeshadow02"}, false},
      {"eye_2", "eye_2_ok", {"body/eyes/eyeshadow01", "body/eyes/eyeshadow02"}, true},
      {"accs", "accs_3", {"body/extra03"}, true},
      {"accs", "accs_6", {"body/extra06"}, true},
  };
  for (const SwitchCase& c : cases) {
    Game g("A");
    g.tap("btns/" + c.category);
    // Each layer is first set to the opposite of what the option does, so a working tap must
    // change all of them.
    for (const std::string& layer : c.layers) g.at(layer).setVisible(!c.shows);
    const auto before = g.snapshot();
    ASSERT_TRUE(g.tap("brder/" + c.option));
    for (const std::string& layer : c.layers) EXPECT_EQ(g.visible(layer), c.shows) << c.option;
    EXPECT_EQ(sorted(changed(before, g.snapshot())), sorted(c.layers)) << c.option;
    // The second diff is still taken against the state before the first tap. An option that
    // toggled would bring that state back and give an empty list.
    g.tap("brder/" + c.option);  // twice is once
    EXPECT_EQ(sorted(changed(before, g.snapshot())), sorted(c.layers)) << c.option;
  }
}

TEST(OnOffOptions, AccessoriesAddUpAndATapOnOneTakesOnlyThatOneOff) {
  Game g("A");
  g.tap("btns/accs");
  for (int k = 1; k <= 6; ++k) g.tap("brder/accs_" + std::to_string(k));
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(g.visible("body/extra0" + std::to_string(k)));
  const auto before = g.snapshot();
  g.tap("body/extra03");
  EXPECT_EQ(changed(before, g.snapshot()), Paths{"body/extra03"});
  EXPECT_FALSE(g.visible("body/extra03"));
}

struct WornCase {
  std::string layer;
  bool showsPant;
};

TEST(WornItems, ATapPutsTheGarmentOnItsBareFrameOrHidesTheAccessoryAndKeepsItsTint) {
  const std::vector<WornCase> cases{{"tops", true},     {"bottoms", false}, {"dress_3", true},
                                    {"shoes", false},   {"socks", false},   {"extra01", false},
                                    {"extra02", false}, {"extra06", false}};
  for (const WornCase& c : cases) {
    Game g("A");
    const std::string layer = "body/" + c.layer;
    const bool accessory = c.layer.starts_with("extra");
    // With pant hidden by the dress, a tap that shows it appears in the diff, and a tap that must
    // leave it alone is seen to do so.
    g.taps({"btns/dress_3", "brder/dress_3_2", "btns/accs"});  // a dress: pant is hidden
    for (int k = 1; k <= 6; ++k) g.tap("brder/accs_" + std::to_string(k));
    // Set directly and before the snapshot, so the tint is not counted as a change and does not
    // depend on which panel is open.
    g.at(layer).setColorTransform({1, 1, 1, 1, 30, 40, 50, 0});
    const auto before = g.snapshot();
    ASSERT_TRUE(g.tap(layer)) << c.layer;
    if (accessory)
      EXPECT_FALSE(g.visible(layer));
    else
      EXPECT_EQ(g.frame(layer), 100) << c.layer;
    EXPECT_EQ(g.offsets(layer), dressuptest::rgb(30, 40, 50)) << c.layer;
    Paths expected{layer};
    if (c.showsPant) expected.push_back("body/pant");
    EXPECT_EQ(sorted(changed(before, g.snapshot())), sorted(expected)) << c.layer;
  }
}

// Pant has no memory of what is worn. A top or dress option hides it and taking either off shows
// it, even while the other is still on; bottoms, shoes and socks do not affect it.
TEST(WornItems, PantFollowsTheLastTopOrDressEventNotTheOutfit) {
  Game g("A");
  g.taps({"btns/dress_3", "brder/dress_3_1"});  // dress over the top: pant hidden
  EXPECT_FALSE(g.visible("body/pant"));
  g.tap("body/tops");  // the top comes off while the dress is worn
  EXPECT_TRUE(g.visible("body/pant"));
  EXPECT_EQ(g.frame("body/dress_3"), 1);
  g.taps({"btns/dress_1", "brder/dress_1_4"});
  EXPECT_FALSE(g.visible("body/pant"));
  g.tap("body/dress_3");  // the dress comes off while a top is worn
  EXPECT_TRUE(g.visible("body/pant"));
  g.taps({"btns/dress_1", "brder/dress_1_1", "body/bottoms"});
  EXPECT_FALSE(g.visible("body/pant"));  // bottoms leave it alone
  g.taps({"btns/dress_2", "brder/dress_2_3", "btns/shoes", "brder/shoes_2", "btns/socks",
          "brder/socks_2"});
  EXPECT_FALSE(g.visible("body/pant"));
}

// Taking an item off keeps its tint in both cases. The difference lies in putting it on: a garment
// option clears the tint, while an accessory option sets visibility alone.
TEST(WornItems, AGarmentPutOnAgainIsUntintedAnAccessoryKeepsItsTint) {
  Game g("A");
  g.taps({"btns/dress_2", "brder/c_5", "body/bottoms", "brder/dress_2_2"});
  EXPECT_FALSE(g.tinted("body/bottoms"));
  g.taps({"btns/accs", "brder/c_5", "body/extra01", "brder/accs_1"});
  EXPECT_EQ(g.offsets("body/extra01"), dressuptest::rgb(220, 20, 60));
}

class Strip : public testing::TestWithParam<std::string> {};

TEST_P(Strip, TakesEverythingOffResetsTheStylesAndKeepsTintsSwitchesAndThePanel) {
  const std::string variant = GetParam();
  // In B and C the strip must leave lips and teeth where they are; in the other variants it sends
  // both to frame 1.
  const bool face = variant != "B" && variant != "C";
  auto scene = dressuptest::contractScene(variant);
  // This has to happen before the scene is moved into the game. Five-frame timelines let lips and
  // teeth stand on frames 3 and 4, away from 1, so an unwanted reset would be noticed.
  if (!face)  // lips (and teeth, where a scene has them) on frames of the scene's choosing
    for (auto& n : scene)
      if (n->name() == "body") {
        n->child("lips")->setTimeline(5, {});
        auto teeth = std::make_unique<platform::Node>("teeth");
        teeth->setTimeline(5, {});
        n->addChild(std::move(teeth));
      }
  Game g(variant, std::move(scene));
  if (!face) {
    g.at("body/lips").goToFrame(3);
    g.at("body/teeth").goToFrame(4);
  }
  // Every swatch tap follows the opening of a different panel, which spreads tints over several
  // layers. The styles, the hidden highlights, the dress and the accessories give the strip
  // something to reset or to keep.
  g.taps({"btns/hair_1", "brder/hair05", "brder/bang03", "brder/c_22", "btns/hair_2",
          "brder/hair_2_del", "btns/dress_3", "brder/dress_3_4", "brder/c_7", "btns/accs",
          "brder/accs_2", "brder/accs_5", "brder/c_30"});
  if (face) g.taps({"btns/lips", "brder/lips04", "btns/eye_2", "brder/eye_2_del"});
  g.tap("btns/skins");
  // Picks out the colours alone, because frames and visibility are meant to change in the strip
  // and a full snapshot could not be compared.
  auto tints = [&g] {
    std::map<std::string, platform::ColorTransform> out;
    for (const auto& [path, state] : g.snapshot()) out[path] = state.color;
    return out;
  };
  const auto tintsBefore = tints();
  const bool hlBefore = g.visible("body/hair_hl");

  ASSERT_TRUE(g.tap("btns/del"));
  const auto once = g.snapshot();
  for (const char* garment : {"tops", "bottoms", "dress_3", "shoes", "socks"})
    EXPECT_EQ(g.frame(std::string("body/") + garment), 100) << garment;
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(g.visible("body/extra0" + std::to_string(k)));
  // This variant has a further accessory layer outside the extra01 to extra06 numbering, and the
  // strip must hide it as well.
  if (variant == "D") {
    EXPECT_FALSE(g.visible("body/extra02b"));
  }
  // The dress option hid pant earlier, so this shows that the strip brings it back.
  EXPECT_TRUE(g.visible("body/pant"));
  for (const char* style : {"hair", "hair_hl", "bang", "bang_hl"})
    EXPECT_EQ(g.frame(std::string("body/") + style), 1) << style;
  EXPECT_EQ(g.frame("body/lips"), face ? 1 : 3);
  EXPECT_EQ(g.frame("body/teeth"), face ? 1 : 4);
  EXPECT_EQ(tints(), tintsBefore);
  EXPECT_EQ(g.visible("body/hair_hl"), hlBefore);
  if (face) {
    EXPECT_FALSE(g.visible("body/eyes/eyeshadow01"));
  }
  EXPECT_TRUE(g.visible("brder/body"));  // the skin panel is still open
  EXPECT_EQ(g.draws(), 0u);

  // A second strip must find nothing left to do, so it is compared with the state after the first
  // one.
  g.tap("btns/del");
  EXPECT_EQ(changed(once, g.snapshot()), Paths{});
}

INSTANTIATE_TEST_SUITE_P(Variants, Strip, testing::Values("A", "B", "C", "D", "E"));

}  // namespace
