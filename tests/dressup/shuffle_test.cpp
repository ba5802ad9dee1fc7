// The shuffle: partial strip, plan pick, random frames, accessory pick, colour schemes, and the
// exact order of its draws.
#include <gtest/gtest.h>

#include <map>

#include "tests/dressup/game_fixture.h"

using dressuptest::Game;
using dressuptest::rgb;
using Steps = std::vector<std::vector<std::string>>;

namespace {

// The plan is u * 4 rounded down, plus one, so the values sit well inside their quarters: 0.6 * 4
// = 2.4 gives plan 3.
constexpr double kPlan[] = {0.1, 0.3, 0.6, 0.9};  // plans 1 ... 4
// The accessory pick works in sevenths: 0.1 * 7 = 0.7 falls in the first, and 0.9 * 7 = 6.3 in the
// last, which wears nothing.
constexpr double kFirstAccessory = 0.1;           // _accs_1
constexpr double kNoAccessory = 0.9;              // _accs_7

// The u that makes a colour offset come out as `offset`.
double colourDraw(int offset) { return (offset + 150 + 0.5) / 400; }

// Step i's colour: (i, -i, 100 + i), so that every step's colour is its own.
std::array<double, 3> stepColour(int i) { return rgb(i, -i, 100 + i); }

// Queues three draws in the order red, green, blue. Step numbers may go up to 149, where the third
// offset reaches 249, the highest a draw can give.
void queueStepColour(Game& g, int i) {
  const auto c = stepColour(i);
  g.queue({colourDraw(static_cast<int>(c[0])), colourDraw(static_cast<int>(c[1])),
           colourDraw(static_cast<int>(c[2]))});
}

// The colour steps of a scheme, as the layers each step tints; `extra01` stands for the one
// accessory worn.
Steps schemeSteps(const std::string& variant, int scheme) {
  // B and C have no eye steps and B has no eyebrow step either, so scheme 1 comes to 11 steps in
  // A, 9 in C and 8 in B.
  const bool face = variant != "B" && variant != "C";
  const bool eyebrows = variant != "B";
  Steps steps;
  if (scheme == 1) {
    // Layers in one inner list share a single colour, so the pair costs three draws, not six.
    steps = {{"body/bang", "body/hair"}, {"body/hair_hl", "body/bang_hl"}};
    if (face)
      steps.insert(steps.end(), {{"body/eyes/eye01", "body/eyes/eye02"},
                                 {"body/eyes/eyeshadow01", "body/eyes/eyeshadow02"}});
  } else {
    // The order counts here, because step i is checked against the i-th colour queued: hair comes
    // before bang, but bang_hl before hair_hl.
    steps = {{"body/hair"}, {"body/bang"}, {"body/bang_hl"}, {"body/hair_hl"}};
    if (face)
      steps.insert(steps.end(), {{"body/eyes/eye01"},
                                 {"body/eyes/eye02"},
                                 {"body/eyes/eyeshadow01"},
                                 {"body/eyes/eyeshadow02"}});
  }
  steps.insert(steps.end(), {{"body/lips"}, {"body/shoes"}, {"body/socks"}});
  if (eyebrows) steps.push_back({"body/eyebrows"});
  steps.insert(steps.end(), {{"body/pant"}, {"body/pant_1"}, {"body/extra01"}});
  return steps;
}

// What one plan should do. `frameList` and `colourList` are in draw order, while `bare` names the
// garment layers that must end on the empty frame 100.
struct PlanCase {
  int plan;
  int scheme;
  std::vector<std::string> frameList, colourList, bare;
};

// Odd plans dress the doll in two pieces and even ones in a dress; plans 1 and 2 use the first
// colour scheme, 3 and 4 the second.
const std::vector<PlanCase> kPlans{
    {1, 1, {"tops", "bottoms", "shoes", "socks"}, {"tops", "bottoms"}, {"dress_3"}},
    {2, 1, {"dress_3", "shoes", "socks"}, {"dress_3"}, {"tops", "bottoms"}},
    {3, 2, {"tops", "bottoms", "shoes", "socks"}, {"tops", "bottoms"}, {"dress_3"}},
    {4, 2, {"dress_3", "shoes", "socks"}, {"dress_3"}, {"tops", "bottoms"}},
};

// Every draw of one shuffle queued with a value that shows where it went.
TEST(Shuffle, DrawsInTheExactOrderOfPlanFramesAccessorySchemeAndGarmentColours) {
  for (const char* variant : {"A", "B", "C", "D", "E"}) {
    for (const PlanCase& c : kPlans) {
      // A new game for each pair of variant and plan, so the draw count starts from zero and no
      // tint carries over.
      Game g(variant);
      // Earlier tints on the layers that this plan leaves bare.
      for (const std::string& layer : c.bare)
        g.at("body/" + layer).setColorTransform({1, 1, 1, 1, 7, 7, 7, 0});
      g.queue({kPlan[c.plan - 1]});
      // A frame is u times the timeline length, rounded to the nearest: 0.006 * 100 = 0.6 gives 1,
      // 0.004 gives 0, and 0.996 gives 100. The dress plans use just the first three values.
      const std::vector<double> frameDraws{0.25, 0.006, 0.004, 0.996};
      const std::vector<int> frames{25, 1, 1, 100};  // frame 0 shows frame 1
      for (std::size_t i = 0; i < c.frameList.size(); ++i) g.queue({frameDraws[i]});
      g.queue({kFirstAccessory});
      const Steps steps = schemeSteps(variant, c.scheme);
      int step = 0;
      for (; step < static_cast<int>(steps.size()); ++step) queueStepColour(g, step);
      // Garment colours carry on from the last scheme step, so no garment shares its expected
      // colour with a scheme layer.
      for (std::size_t i = 0; i < c.colourList.size(); ++i) queueStepColour(g, step + int(i));

      ASSERT_TRUE(g.tap("btns/shuffle"));
      const std::string what = std::string(variant) + " plan " + std::to_string(c.plan);
      // An empty queue rules out too few draws, and the total below rules out extra ones, which
      // would not come from the queue.
      EXPECT_EQ(g.random.queued(), 0u) << what << ": fewer draws than the steps";
      // One draw for the plan, one per frame, one for the accessory and three per colour. Plan 1
      // in A: 1 + 4 + 1 + 3 * (11 + 2) = 45.
      EXPECT_EQ(g.draws(), 1 + c.frameList.size() + 1 + 3 * (steps.size() + c.colourList.size()))
          << what;
      for (std::size_t i = 0; i < c.frameList.size(); ++i)
        EXPECT_EQ(g.frame("body/" + c.frameList[i]), frames[i]) << what << " " << c.frameList[i];
      for (int i = 0; i < static_cast<int>(steps.size()); ++i)
        for (const std::string& layer : steps[static_cast<std::size_t>(i)])
          EXPECT_EQ(g.offsets(layer), stepColour(i)) << what << " " << layer;
      for (std::size_t i = 0; i < c.colourList.size(); ++i)
        EXPECT_EQ(g.offsets("body/" + c.colourList[i]), stepColour(step + int(i)))
            << what << " " << c.colourList[i];
      // A layer left bare goes to frame 100 but keeps its earlier tint of 7, so the shuffle must
      // not reset colours when it strips.
      for (const std::string& layer : c.bare) {
        EXPECT_EQ(g.frame("body/" + layer), 100) << what;
        EXPECT_EQ(g.offsets("body/" + layer), rgb(7, 7, 7)) << what;
      }
      for (const char* kept : {"body/body", "body/head", "backs"})
        EXPECT_FALSE(g.tinted(kept)) << what << " " << kept;
      if (std::string_view("ADE").find(variant) != std::string_view::npos) {
        EXPECT_FALSE(g.tinted("body/teeth")) << what;
      }
    }
  }
}

// The draw counts of one shuffle with one accessory worn and shoes and socks shown, by variant
// and plan; three fewer with no accessory.
TEST(Shuffle, TakesTheNumberOfDrawsOfItsVariantAndPlan) {
  // The entries follow from the step counts: plan 4 in C is 1 + 3 + 1 + 3 * (11 + 1) = 41.
  const std::map<std::string, std::array<int, 4>> kDraws{{"A", {45, 41, 57, 53}},
                                                         {"B", {36, 32, 42, 38}},
                                                         {"C", {39, 35, 45, 41}},
                                                         {"D", {45, 41, 57, 53}},
                                                         {"E", {45, 41, 57, 53}}};
  for (const auto& [variant, draws] : kDraws) {
    for (int plan = 1; plan <= 4; ++plan) {
      for (bool accessory : {true, false}) {
        Game g(variant);
        g.queue({kPlan[plan - 1], 0.5, 0.5, 0.5});
        // Two-piece plans draw a fourth frame. Without this value the accessory draw would be
        // taken as the socks' frame.
        if (plan % 2) g.queue({0.5});
        // _accs_2 in D: its twin layer takes the same colour without a draw of its own.
        g.queue({accessory ? (variant == "D" ? 0.2 : kFirstAccessory) : kNoAccessory});
        g.tap("btns/shuffle");
        EXPECT_EQ(g.draws(), static_cast<std::uint64_t>(draws[plan - 1] - (accessory ? 0 : 3)))
            << variant << " plan " << plan << (accessory ? "" : " without accessory");
      }
    }
  }
}

TEST(Shuffle, TheSecondSchemeColoursShoesAndSocksOnlyWhileTheyAreShown) {
  for (int plan : {1, 3}) {
    Game g("A");
    g.at("body/shoes").setVisible(false);
    g.at("body/socks").setVisible(false);
    // Hidden shoes and socks still take their frame draws, so four values stand between the plan
    // and the accessory.
    g.queue({kPlan[plan - 1], 0.5, 0.5, 0.5, 0.5, kFirstAccessory});
    g.tap("btns/shuffle");
    // Plan 3 normally takes 57 draws and loses three each for shoes and socks, leaving 51. Plan 1
    // keeps its 45 and tints them though hidden.
    EXPECT_EQ(g.draws(), plan == 1 ? 45u : 51u);
    EXPECT_EQ(g.tinted("body/shoes"), plan == 1);
  }
}

TEST(Shuffle, PicksThePlanByQuarters) {
  // 0.25 lies exactly on an edge and belongs to the upper quarter.
  const std::vector<std::pair<double, int>> cases{{0.2, 1}, {0.25, 2}, {0.6, 3}, {0.9, 4}};
  for (const auto& [u, plan] : cases) {
    Game g("A");
    // Plans 2 and 4 draw three frames, so there the fourth 0.5 picks the accessory (0.5 * 7 = 3.5,
    // the fourth) and the last value goes to a colour. Nothing checked below depends on either.
    g.queue({u, 0.5, 0.5, 0.5, 0.5, kNoAccessory});
    g.tap("btns/shuffle");
    const bool twoPiece = plan % 2 == 1;
    EXPECT_EQ(g.frame("body/tops"), twoPiece ? 50 : 100) << u;
    EXPECT_EQ(g.frame("body/dress_3"), twoPiece ? 100 : 50) << u;
    // The first scheme gives both eyes one colour, the second one each.
    const bool oneEyeColour = g.offsets("body/eyes/eye01") == g.offsets("body/eyes/eye02");
    EXPECT_EQ(oneEyeColour, plan <= 2) << u;
  }
}

TEST(Shuffle, RandomFramesSpanTheLayersWholeTimeline) {
  // The timeline has to be lengthened before the scene is moved into the game.
  auto scene = dressuptest::contractScene("A");
  for (auto& n : scene)
    if (n->name() == "body") n->child("tops")->setTimeline(120, {});
  Game g("A", std::move(scene));
  // On 120 frames 0.996 gives 119.52, which rounds to 120; a fixed length of 100 would stop at
  // 100.
  for (const auto& [u, frame] : std::vector<std::pair<double, int>>{{0.5, 60}, {0.996, 120}}) {
    g.queue({kPlan[0], u, 0.5, 0.5, 0.5, kNoAccessory});
    g.tap("btns/shuffle");
    EXPECT_EQ(g.frame("body/tops"), frame) << u;
  }
}

TEST(Shuffle, RandomColoursRunFromMinus150To249) {
  Game g("A");
  // The last three values feed the first colour step. Offsets are u * 400 rounded down, less 150:
  // 0.375 gives 150 - 150 = 0, and 0.9999 gives 399 - 150 = 249.
  g.queue({kPlan[0], 0.5, 0.5, 0.5, 0.5, kNoAccessory, 0, 0.375, 0.9999});
  g.tap("btns/shuffle");
  EXPECT_EQ(g.offsets("body/bang"), rgb(-150, 0, 249));
  EXPECT_EQ(g.offsets("body/hair"), rgb(-150, 0, 249));
}

TEST(Shuffle, TheAccessoryPickShowsAtMostOneAndTheSeventhNone) {
  for (int k = 0; k < 7; ++k) {
    Game g("D");
    // Puts on other accessories first, so that the pick has to take them off as well as show its
    // own.
    g.taps({"btns/accs", "brder/accs_3", "brder/accs_2", "brder/accs_6"});
    // (k + 0.5) / 7 is the middle of a seventh, clear of rounding at the edges; k = 6 matches no
    // accessory in the loop below.
    g.queue({kPlan[1], 0.5, 0.5, 0.5, (k + 0.5) / 7});
    g.tap("btns/shuffle");
    for (int a = 1; a <= 6; ++a)
      EXPECT_EQ(g.visible("body/extra0" + std::to_string(a)), a == k + 1) << k;
    EXPECT_EQ(g.visible("body/extra02b"), k == 1);
    if (k == 1) {
      EXPECT_TRUE(g.tinted("body/extra02"));
      EXPECT_EQ(g.offsets("body/extra02b"), g.offsets("body/extra02"));
    }
  }
}

TEST(Shuffle, KeepsStylesSwitchesThePanelAndTheStageAndShowsPant) {
  Game g("A");
  // Sets up everything a shuffle must leave alone: hair, bang and lip styles, hidden highlights,
  // zoom, skin and background colours, and the open panel. The garment picked here hides pant,
  // which the shuffle must bring back.
  g.taps({"btns/hair_1", "brder/hair03", "brder/bang05", "btns/lips", "brder/lips04", "btns/hair_2",
          "brder/hair_2_del", "btns/dress_1", "brder/dress_1_2", "btns/plus", "btns/skins",
          "brder/c_8", "btns/backs", "brder/c_9"});
  ASSERT_FALSE(g.visible("body/pant"));
  const double scale = g.at("body").scaleX();
  // Nothing is queued, so the twenty runs take whatever plans and accessories the generator gives.
  for (int run = 0; run < 20; ++run) {
    g.tap("btns/shuffle");
    EXPECT_TRUE(g.visible("body/pant"));
    int worn = 0;
    for (int a = 1; a <= 6; ++a) worn += g.visible("body/extra0" + std::to_string(a)) ? 1 : 0;
    EXPECT_LE(worn, 1);
  }
  EXPECT_EQ(g.frame("body/hair"), 3);
  EXPECT_EQ(g.frame("body/hair_hl"), 3);
  EXPECT_EQ(g.frame("body/bang"), 5);
  EXPECT_EQ(g.frame("body/lips"), 4);
  EXPECT_EQ(g.frame("body/teeth"), 4);
  EXPECT_TRUE(g.tinted("body/hair"));
  // The switched-off highlight layer is still coloured, so its new tint is there when it is shown
  // again.
  EXPECT_FALSE(g.visible("body/hair_hl"));
  EXPECT_TRUE(g.tinted("body/hair_hl"));
  EXPECT_EQ(g.offsets("body/body"), rgb(255, 105, 180));
  EXPECT_EQ(g.offsets("backs"), rgb(255, 20, 147));
  EXPECT_TRUE(g.visible("brder/bg"));
  EXPECT_EQ(g.at("body").scaleX(), scale);
  // The colour left in the shared setting never shows: the next swatch sets its own.
  g.tap("brder/c_22");
  EXPECT_EQ(g.offsets("backs"), rgb(255, 0, 0));
}

}  // namespace
