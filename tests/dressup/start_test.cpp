// Start state and wiring of a freshly built game, for every variant.
#include <gtest/gtest.h>

#include <set>

#include "tests/dressup/game_fixture.h"
#include "tests/dressup/panel_table.h"

using dressuptest::Game;

namespace {

struct StartCase {
  std::string variant;
  int tops, bottoms, dress;
  std::vector<int> shownAccessories;
};

class StartState : public testing::TestWithParam<StartCase> {};

std::string variantName(const testing::TestParamInfo<StartCase>& param) {
  return param.param.variant;
}

TEST_P(StartState, MatchesTheVariantsStartOutfitWithTheHairPanelOpen) {
  const StartCase& c = GetParam();
  Game g(c.variant);
  EXPECT_TRUE(g.visible("_on"));
  EXPECT_FALSE(g.visible("_stop"));
  EXPECT_FALSE(g.visible("btns/for_back"));
  EXPECT_TRUE(g.visible("btns/ok"));
  EXPECT_TRUE(g.visible("btns"));
  EXPECT_TRUE(g.visible("brder"));

  EXPECT_EQ(g.frame("body/tops"), c.tops);
  EXPECT_EQ(g.frame("body/bottoms"), c.bottoms);
  EXPECT_EQ(g.frame("body/dress_3"), c.dress);
  EXPECT_EQ(g.frame("body/shoes"), 1);
  EXPECT_EQ(g.frame("body/socks"), 1);
  for (const char* style : {"hair", "hair_hl", "bang", "bang_hl"})
    EXPECT_EQ(g.frame(std::string("body/") + style), 1) << style;

  for (int k = 1; k <= 6; ++k) {
    const bool shown = std::find(c.shownAccessories.begin(), c.shownAccessories.end(), k) !=
                       c.shownAccessories.end();
    EXPECT_EQ(g.visible("body/extra0" + std::to_string(k)), shown) << k;
  }
  if (c.variant == "D") {
    EXPECT_FALSE(g.visible("body/extra02b"));
  }

  // The hair-style panel open, every node of the twelve others hidden.
  const std::vector<dressuptest::PanelRow> panels = dressuptest::panelsOf(c.variant);
  for (std::size_t p = 0; p < panels.size(); ++p)
    for (const std::string& name : panels[p].nodes)
      EXPECT_EQ(g.visible("brder/" + name), p == 0) << name;
  for (int k = 1; k <= 48; ++k) EXPECT_TRUE(g.visible("brder/c_" + std::to_string(k)));

  for (const auto& [path, state] : g.snapshot()) EXPECT_TRUE(state.color.isIdentity()) << path;
  EXPECT_EQ(g.mixer.volume(), 1);
  EXPECT_EQ(g.draws(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Variants, StartState,
                         testing::Values(StartCase{"A", 1, 1, 100, {1}},
                                         StartCase{"B", 1, 1, 100, {1}},
                                         StartCase{"C", 1, 1, 100, {1}},
                                         StartCase{"D", 1, 1, 100, {1}},
                                         StartCase{"E", 100, 100, 1, {1, 4}}),
                         variantName);

// A scene whose own start values differ from the start state everywhere: the constructor sets
// what it owns and leaves the rest as the scene has it.
TEST(StartUp, SetsWhatItOwnsAndLeavesTheScenesOwnValues) {
  for (const char* variant : {"A", "B"}) {
    auto scene = dressuptest::contractScene(variant);
    const auto find = [&scene](std::string_view path) -> platform::Node& {
      const auto slash = path.find('/');
      for (auto& n : scene)
        if (n->name() == path.substr(0, slash))
          return slash == std::string_view::npos ? *n : *n->find(path.substr(slash + 1));
      throw std::invalid_argument(std::string(path));
    };
    // What start-up sets, scrambled.
    find("_on").setVisible(false);
    find("btns/for_back").setVisible(true);
    find("btns").setVisible(false);
    find("brder").setVisible(false);
    find("brder/bg").setVisible(true);
    find("body/hair").goToFrame(4);
    find("body/tops").goToFrame(50);
    find("body/extra01").setVisible(false);
    find("body/extra03").setVisible(true);
    // What it leaves alone.
    find("body/pant").setVisible(false);
    find("body/hair_hl").setVisible(false);
    find("body/tops").setVisible(false);
    find("body").setX(300);
    find("body").setScaleX(1.5);
    find("btns/shuffle").setVisible(false);
    platform::ColorTransform tint;
    tint.redOffset = 40;
    find("body/head").setColorTransform(tint);
    find("backs").setColorTransform(tint);
    find("body/lips").setTimeline(5, {});
    find("body/lips").goToFrame(3);

    Game g(variant, std::move(scene));
    EXPECT_TRUE(g.visible("_on"));
    EXPECT_FALSE(g.visible("btns/for_back"));
    EXPECT_TRUE(g.visible("btns"));
    EXPECT_TRUE(g.visible("brder"));
    EXPECT_FALSE(g.visible("brder/bg"));
    EXPECT_EQ(g.frame("body/hair"), 1);
    EXPECT_EQ(g.frame("body/tops"), 1);
    EXPECT_TRUE(g.visible("body/extra01"));
    EXPECT_FALSE(g.visible("body/extra03"));

    EXPECT_FALSE(g.visible("body/pant"));
    EXPECT_FALSE(g.visible("body/hair_hl"));
    EXPECT_FALSE(g.visible("body/tops"));
    EXPECT_EQ(g.at("body").x(), 300);
    EXPECT_EQ(g.at("body").scaleX(), 1.5);
    EXPECT_FALSE(g.visible("btns/shuffle"));
    EXPECT_EQ(g.offsets("body/head")[0], 40);
    EXPECT_EQ(g.offsets("backs")[0], 40);
    // Variant B never sets the lips' frame.
    EXPECT_EQ(g.frame("body/lips"), std::string(variant) == "B" ? 3 : 1) << variant;
  }
}

// Whether the node at `path` takes taps: every option, swatch, button, sound button and worn item
// does (the lip options only with face options); markers, plain layers, the background and the
// containers do not. What each tap does is checked with its panel, option or button.
bool takesTaps(const std::string& path, std::string_view variant) {
  const auto slash = path.rfind('/');
  const std::string parent = slash == std::string::npos ? "" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const bool face = variant != "B" && variant != "C";
  if (parent == "") return name == "_on" || name == "_stop";
  if (parent == "brder") {
    if (name == "eye_1" || name == "body" || name == "bg") return false;
    return !name.starts_with("lips0") || face;
  }
  if (parent == "btns") return true;
  if (parent == "body") {
    static const std::set<std::string> kWorn{"tops",    "bottoms", "dress_3", "shoes",
                                             "socks",   "extra01", "extra02", "extra03",
                                             "extra04", "extra05", "extra06"};
    return kWorn.contains(name);
  }
  return false;
}

TEST(Wiring, EveryOptionButtonAndWornItemTakesTapsAndNothingElse) {
  for (const char* variant : {"A", "B", "C", "D", "E"}) {
    // A scene with every node of every variant, so that B and C show the lip options unwired.
    auto scene = dressuptest::contractScene("A");
    for (auto& n : scene)
      if (n->name() == "body") n->addChild(std::make_unique<platform::Node>("extra02b"));
    Game g(variant, std::move(scene));
    int connected = 0;
    for (const auto& [path, state] : g.snapshot()) {
      EXPECT_EQ(g.at(path).hasTapHandler(), takesTaps(path, variant)) << variant << " " << path;
      connected += g.at(path).hasTapHandler() ? 1 : 0;
    }
    // 12 style, 4 on-off, 28 garment, 6 accessory options, 48 swatches, 11 worn items,
    // 19 buttons, 2 sound buttons; and 5 lip options with face options.
    EXPECT_EQ(connected, std::string_view("BC").find(variant) == std::string_view::npos ? 135 : 130)
        << variant;
  }
}

TEST(Wiring, DestroyingTheGameDisconnectsEveryHandler) {
  auto g = std::make_unique<Game>("A");
  std::unique_ptr<platform::Node> swatch = g->at("brder").removeChild(&g->at("brder/c_22"));
  std::unique_ptr<platform::Node> top = g->at("body").removeChild(&g->at("body/tops"));
  ASSERT_TRUE(swatch->hasTapHandler());
  g.reset();
  EXPECT_FALSE(swatch->hasTapHandler());
  EXPECT_FALSE(top->hasTapHandler());
}

TEST(Wiring, TapsOnMarkersPlainLayersAndTheBackgroundDoNothing) {
  for (const char* variant : {"A", "D"}) {
    Game g(variant);
    g.taps({"btns/skins"});  // open a marker's panel so that the marker can be hit
    const auto before = g.snapshot();
    for (const char* path :
         {"brder/body", "backs", "body/pant", "body/pant_1", "body/body", "body/head", "body/hair",
          "body/bang", "body/lips", "body/teeth", "body/eyebrows", "body/eyes/eye01",
          "body/eyes/eyeshadow02", "play1", "body", "brder", "btns"})
      EXPECT_FALSE(g.tap(path)) << path;
    if (std::string(variant) == "D") {
      g.taps({"btns/accs", "brder/accs_2"});
      const auto shown = g.snapshot();
      EXPECT_FALSE(g.tap("body/extra02b"));
      EXPECT_EQ(dressuptest::changed(shown, g.snapshot()), std::vector<std::string>{});
    } else {
      EXPECT_EQ(dressuptest::changed(before, g.snapshot()), std::vector<std::string>{});
    }
  }
}

}  // namespace
