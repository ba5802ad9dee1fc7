// What sets the variants apart, and long random runs that hold each variant to its rules.
#include <gtest/gtest.h>

#include <random>

#include "dressup/variant_profile.h"
#include "tests/dressup/game_fixture.h"
#include "tests/dressup/panel_table.h"

using dressuptest::changed;
using dressuptest::Game;
using dressuptest::rgb;
using Paths = std::vector<std::string>;

namespace {

TEST(Profiles, EachLetterHasItsOwnRecordAndOtherNamesNone) {
  for (const char* letter : {"A", "B", "C", "D", "E"})
    EXPECT_NE(dressup::profileFor(letter), nullptr);
  for (const char* name : {"", "F", "a", "AB", "A "}) EXPECT_EQ(dressup::profileFor(name), nullptr);
  const auto& e = *dressup::profileFor("E");
  EXPECT_EQ(e.startFrames, (std::array<int, 3>{100, 100, 1}));
  EXPECT_EQ(e.startAccessories, (std::vector<std::string_view>{"extra01", "extra04"}));
  EXPECT_FALSE(dressup::profileFor("B")->tintEyebrows);
  EXPECT_TRUE(dressup::profileFor("C")->tintEyebrows);
  EXPECT_TRUE(dressup::profileFor("D")->pairedExtra02b);
}

// B and C: the lip panel is the marker; eye colour and eyeshadow do nothing to the doll.
TEST(WithoutFaceOptions, TheLipPanelTintsOnlyTheLipsAndTheEyeControlsChangeNothing) {
  for (const char* variant : {"B", "C"}) {
    Game g(variant);
    g.taps({"btns/lips", "brder/c_22"});
    EXPECT_TRUE(g.visible("brder/eye_1"));
    EXPECT_EQ(g.offsets("body/lips"), rgb(255, 0, 0));
    for (const std::vector<std::string>& taps :
         std::vector<std::vector<std::string>>{{"btns/eye_1", "brder/c_5"},
                                               {"btns/eye_2", "brder/eye_2_ok"},
                                               {"btns/eye_2", "brder/eye_2_del"},
                                               {"btns/eye_2", "brder/c_30"}}) {
      g.tap(taps[0]);
      const auto doll = g.snapshot("body");
      const auto background = g.snapshot("backs");
      EXPECT_TRUE(g.tap(taps[1])) << taps[1];  // still wired
      EXPECT_EQ(changed(doll, g.snapshot("body")), Paths{}) << variant << " " << taps[1];
      EXPECT_EQ(changed(background, g.snapshot("backs")), Paths{});
    }
  }
}

// A B scene may draw eyebrows; nothing in B ever colours them, while C's shuffles always do.
TEST(WithoutFaceOptions, OnlyCColoursTheEyebrows) {
  for (const char* variant : {"B", "C"}) {
    auto scene = dressuptest::contractScene(variant);
    if (std::string(variant) == "B")
      for (auto& n : scene)
        if (n->name() == "body") n->addChild(std::make_unique<platform::Node>("eyebrows"));
    Game g(variant, std::move(scene));
    g.random.seed(7);
    platform::ColorTransform last = g.at("body/eyebrows").colorTransform();
    for (int i = 0; i < 8; ++i) {
      g.taps({"btns/hair_1", "brder/c_22", "btns/shuffle"});
      const platform::ColorTransform now = g.at("body/eyebrows").colorTransform();
      if (std::string(variant) == "B")
        EXPECT_TRUE(now.isIdentity());
      else
        EXPECT_NE(now, last);
      last = now;
    }
  }
}

TEST(PairedExtra02b, FollowsExtra02InEveryOperationThatTouchesIt) {
  Game g("D");
  g.taps({"btns/accs", "brder/accs_2"});
  EXPECT_TRUE(g.visible("body/extra02b"));
  g.tap("brder/c_27");
  EXPECT_EQ(g.offsets("body/extra02b"), rgb(255, 215, 0));
  g.tap("body/extra02");
  EXPECT_FALSE(g.visible("body/extra02b"));
  EXPECT_EQ(g.offsets("body/extra02b"), rgb(255, 215, 0));  // hidden with its tint
  g.taps({"brder/accs_2", "btns/del"});
  EXPECT_FALSE(g.visible("body/extra02b"));
  g.taps({"brder/accs_2"});
  g.queue({0.1, 0.5, 0.5, 0.5, 0.5, 0.5});  // the partial strip, then _accs_4
  g.tap("btns/shuffle");
  EXPECT_FALSE(g.visible("body/extra02"));
  EXPECT_FALSE(g.visible("body/extra02b"));
}

TEST(StartInADress, TheStartOutfitThenTheBaseRules) {
  Game g("E");
  ASSERT_EQ(g.frame("body/dress_3"), 1);
  const bool pantAtStart = g.visible("body/pant");
  g.tap("body/tops");  // bare already: puts frame 100 again and shows pant
  EXPECT_TRUE(g.visible("body/pant"));
  g.at("body/pant").setVisible(pantAtStart);
  g.tap("body/dress_3");
  EXPECT_EQ(g.frame("body/dress_3"), 100);
  EXPECT_TRUE(g.visible("body/pant"));
  g.tap("btns/del");
  Game a("A");
  a.tap("btns/del");
  for (const char* path : {"body/tops", "body/bottoms", "body/dress_3", "body/shoes", "body/socks",
                           "body/extra01", "body/extra04", "body/pant"}) {
    EXPECT_EQ(g.frame(path), a.frame(path)) << path;
    EXPECT_EQ(g.visible(path), a.visible(path)) << path;
  }
}

// Thousands of taps on random wired nodes, shuffles among them, over a scene that holds only
// what the variant needs: the controller never reaches for a node its variant does not use,
// the panels stay one at a time, and extra02b never leaves extra02's side.
TEST(RandomRuns, EveryVariantKeepsItsRulesOverLongRandomTapSequences) {
  for (const char* variant : {"A", "B", "C", "D", "E"}) {
    Game g(variant);
    g.random.seed(11);
    std::vector<std::string> wired;
    for (const auto& [path, state] : g.snapshot())
      if (!path.empty() && g.at(path).hasTapHandler()) wired.push_back(path);
    const bool face = std::string_view("ADE").find(variant) != std::string_view::npos;
    Paths panelFirsts;  // the node that stands for each panel
    for (const dressuptest::PanelRow& panel : dressuptest::panelsOf(variant))
      if (!panel.nodes.empty()) panelFirsts.push_back(panel.nodes.front());
    std::mt19937 pick(5);
    for (int i = 0; i < 4000; ++i) {
      const std::string& path = wired[pick() % wired.size()];
      ASSERT_NO_THROW(g.tap(path)) << variant << " " << path;
      int open = 0;
      for (const std::string& first : panelFirsts) open += g.visible("brder/" + first) ? 1 : 0;
      ASSERT_LE(open, 1) << variant << " after " << path;
      if (face) {
        ASSERT_EQ(open, 1) << variant << " after " << path;
      }
      if (std::string(variant) == "D") {
        ASSERT_EQ(g.visible("body/extra02b"), g.visible("body/extra02")) << path;
        ASSERT_EQ(g.at("body/extra02b").colorTransform(), g.at("body/extra02").colorTransform())
            << path;
      }
    }
    EXPECT_GT(g.draws(), 0u) << variant;
  }
}

}  // namespace
