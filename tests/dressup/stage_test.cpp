// Sound buttons, zoom and show mode.
#include <gtest/gtest.h>

#include "tests/dressup/game_fixture.h"
#include "tests/dressup/panel_table.h"

using dressuptest::changed;
using dressuptest::Game;
using Paths = std::vector<std::string>;

namespace {

TEST(Sound, TheButtonsSetTheGlobalVolumeWithoutReadingItAndSwapPlaces) {
  Game g("A");
  // Starts at neither 0 nor 1, so that both the mute and the later return to full volume can be
  // told from the level before.
  g.mixer.apply({0.5});
  ASSERT_TRUE(g.tap("_on"));
  EXPECT_EQ(g.mixer.volume(), 0);
  EXPECT_TRUE(g.visible("_stop"));
  EXPECT_FALSE(g.visible("_on"));
  g.mixer.apply({1});  // the launcher's activation, say: the buttons do not notice
  EXPECT_TRUE(g.visible("_stop"));
  // `_stop` puts the volume at 1; neither this 0.25 nor the 0.5 from before the mute comes back.
  g.mixer.apply({0.25});
  ASSERT_TRUE(g.tap("_stop"));
  EXPECT_EQ(g.mixer.volume(), 1);
  EXPECT_TRUE(g.visible("_on"));
  EXPECT_FALSE(g.visible("_stop"));
}

TEST(Zoom, ThirtyStepsUpPassFourByAHairAndThirtyDownComeBackToExactlyOne) {
  Game g("A");
  // Adding 0.1 thirty times gathers rounding error and ends just above 4. Had it ended just below,
  // the next tap would pass the limit test and go on to about 4.1.
  for (int i = 0; i < 30; ++i) g.tap("btns/plus");
  const double top = g.at("body").scaleX();
  EXPECT_GT(top, 4);
  EXPECT_LT(top, 4 + 1e-9);
  EXPECT_EQ(g.at("body").scaleY(), top);
  g.tap("btns/plus");
  EXPECT_EQ(g.at("body").scaleX(), top);
  for (int i = 0; i < 30; ++i) g.tap("btns/minus");
  EXPECT_EQ(g.at("body").scaleX(), 1);
  EXPECT_EQ(g.at("body").scaleY(), 1);
  g.tap("btns/minus");
  EXPECT_EQ(g.at("body").scaleX(), 1);
}

// The doll guesses the scale one more `plus` gives, bit for bit, so that its sprites can be made
// ahead; at the top of the zoom there is nothing to guess.
TEST(Zoom, TheDollGuessesTheScaleOfOneMorePlus) {
  Game g("A");
  const auto expectGuess = [&](const char* when) {
    const auto& doll = g.at("body");
    // Both guesses are read before the tap, since the tap changes the scale they are worked out
    // from.
    const double x = doll.scaleAheadX(), y = doll.scaleAheadY();
    g.tap("btns/plus");
    EXPECT_EQ(x, g.at("body").scaleX()) << when;
    EXPECT_EQ(y, g.at("body").scaleY()) << when;
    g.tap("btns/minus");
  };
  expectGuess("at start");
  g.tap("btns/plus");
  expectGuess("after a step in");
  // More taps than the way up needs; those past the limit do nothing, so the doll is surely at the
  // top.
  for (int i = 0; i < 30; ++i) g.tap("btns/plus");
  EXPECT_EQ(g.at("body").scaleAheadX(), 0) << "no step in is left";
  g.tap("btns/minus");
  expectGuess("after a step out from the top");
}

// Plus steps while scaleX is below 4 and minus while it is above 1, with no clamping afterwards:
// 3.95 goes to 4.05. scaleY moves along without a test of its own, so 2 by 1 can shrink to 1.9 by
// 0.9.
TEST(Zoom, TestsTheHorizontalScaleStrictlyBeforeTheStep) {
  struct Case {
    double scaleX, scaleY;
    const char* button;
    double afterX, afterY;
  };
  const std::vector<Case> cases{
      {4, 4, "plus", 4, 4},
      {1, 1, "minus", 1, 1},
      {3.95, 3.95, "plus", 4.05, 4.05},
      {1.05, 1.05, "minus", 0.95, 0.95},
      {1, 2, "plus", 1.1, 2.1},
      {4, 1, "plus", 4, 1},
      {2, 1, "minus", 1.9, 0.9},
  };
  for (const Case& c : cases) {
    Game g("A");
    g.at("body").setScaleX(c.scaleX);
    g.at("body").setScaleY(c.scaleY);
    g.tap(std::string("btns/") + c.button);
    // Compared with a small tolerance, because steps of 0.1 do not land exactly on decimals such
    // as 4.05.
    EXPECT_DOUBLE_EQ(g.at("body").scaleX(), c.afterX) << c.scaleX << " " << c.button;
    EXPECT_DOUBLE_EQ(g.at("body").scaleY(), c.afterY) << c.scaleX << " " << c.button;
  }
}

// The option area, the category buttons and the stage buttons but `for_back`.
Paths hiddenInShowMode() {
  // One entry covers the whole option area: hiding the container leaves its children's own flags
  // untouched.
  Paths paths{"brder"};
  for (const dressuptest::PanelRow& panel : dressuptest::panelsOf("A"))
    paths.push_back("btns/" + panel.button);
  for (const char* button : {"minus", "plus", "shuffle", "ok", "del"})
    paths.push_back(std::string("btns/") + button);
  return paths;
}

TEST(ShowMode, HidesTheControlsMovesTheDollAndComesBackToTheSameState) {
  Game g("A");
  // Position and scale differ from the start values, so leaving show mode must restore them and
  // not merely reset them.
  g.at("body").setX(300);
  g.at("body").setScaleX(1.7);
  g.taps({"btns/dress_2", "btns/plus"});
  const auto start = g.snapshot();
  const Paths hidden = hiddenInShowMode();
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(g.tap("btns/ok"));
    for (const std::string& path : hidden) EXPECT_FALSE(g.visible(path)) << path;
    EXPECT_TRUE(g.visible("btns/for_back"));
    // The container must stay shown, since `for_back`, the way out of show mode, lies inside it.
    EXPECT_TRUE(g.visible("btns"));
    EXPECT_TRUE(g.visible("_on"));
    EXPECT_EQ(g.at("body").x(), 510);
    Paths expected = hidden;
    expected.insert(expected.end(), {"btns/for_back", "body"});
    // The lists are compared item by item, so the expected paths need sorting too.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed(start, g.snapshot()), expected);  // nothing inside `brder` changed
    ASSERT_TRUE(g.tap("btns/for_back"));
    EXPECT_EQ(changed(start, g.snapshot()), Paths{});
  }
}

TEST(ShowMode, OnlyTheDollAndTheSoundButtonsStillTakeTaps) {
  Game g("A");
  // With the accessory panel open beforehand, the refusal of accs_3 below comes from show mode and
  // not from a closed panel.
  g.taps({"btns/accs", "btns/ok"});
  const auto before = g.snapshot();
  for (const char* path : {"brder/accs_3", "brder/c_22", "btns/hair_1", "btns/plus", "btns/minus",
                           "btns/shuffle", "btns/del", "btns/ok"})
    EXPECT_FALSE(g.tap(path)) << path;
  EXPECT_EQ(changed(before, g.snapshot()), Paths{});
  // No draw was taken, so the tap on shuffle did not reach its handler.
  EXPECT_EQ(g.draws(), 0u);
  EXPECT_TRUE(g.tap("body/tops"));
  EXPECT_EQ(g.frame("body/tops"), 100);
  EXPECT_TRUE(g.tap("body/extra01"));
  EXPECT_FALSE(g.visible("body/extra01"));
  EXPECT_TRUE(g.tap("_on"));
  EXPECT_EQ(g.mixer.volume(), 0);
  g.tap("btns/for_back");
  // The panel opened before show mode is open again without another tap on its button.
  EXPECT_TRUE(g.visible("brder/accs_1"));
  EXPECT_TRUE(g.tap("brder/accs_3"));
  EXPECT_TRUE(g.visible("body/extra03"));
}

}  // namespace
