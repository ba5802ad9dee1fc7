// The controller in the whole app, driven through the script driver over the test packages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "launcher/menu_entries.h"
#include "tests/support/app_rig.h"
#include "tests/support/games.h"

using nlohmann::json;
using testsupport::AppRig;

namespace {

// The variant of each menu entry, the same in the test packages as in the real games.
std::string variantOf(int entry) {
  return std::string(testsupport::kGames[static_cast<std::size_t>(entry - 1)].variant);
}

json red() { return json::array({1, 1, 1, 1, 255, 0, 0, 0}); }

TEST(Scenario, EveryEntryLoadsItsVariantInItsStartState) {
  AppRig app;
  for (int n = 1; n <= 20; ++n) {
    const std::string entry = std::string(launcher::kMenuEntries[static_cast<std::size_t>(n - 1)]);
    app.run("tap " + entry + "\nwait\n");
    const json d = app.dump();
    const std::string variant = variantOf(n);
    EXPECT_EQ(d["package"], entry);
    EXPECT_EQ(d["variant"], variant);
    const bool dress = variant == "E";
    EXPECT_EQ(app.dump("game/body/tops")["frame"], dress ? 100 : 1) << entry;
    EXPECT_EQ(app.dump("game/body/dress_3")["frame"], dress ? 1 : 100) << entry;
    EXPECT_EQ(app.dump("game/body/extra04")["visible"], dress) << entry;
    // A swatch at start tints the hair, the fringe and (but in B) the eyebrows.
    app.run("tap game/brder/c_22\n");
    EXPECT_EQ(app.dump("game/body/bang")["color"], red()) << entry;
    if (variant != "B") {
      EXPECT_EQ(app.dump("game/body/eyebrows")["color"], red()) << entry;
    }
  }
  EXPECT_EQ(app.errors(), "");
}

// The start-up game's first state, and what a run of taps leaves; that a reload returns to the
// start whatever was done is the launcher's test.
TEST(Scenario, TheStartUpGameAndARunOfTaps) {
  AppRig app;
  EXPECT_EQ(app.dump("game/btns/for_back")["visible"], false);
  EXPECT_EQ(app.dump("game/body/dress_3")["frame"], 100);
  EXPECT_EQ(app.dump("game/brder/hair01")["visible"], true);
  app.run(
      "tap game/brder/c_22\n"
      "tap game/btns/dress_3\ntap game/brder/dress_3_4\ntap game/brder/c_9\n"
      "tap game/btns/plus\ntap game/btns/plus\n"
      "seed 3\ntap game/btns/shuffle\n"
      "tap game/btns/lips\ntap game/brder/lips03\n"
      "tap game/_on\ntap game/btns/ok\n");
  EXPECT_EQ(app.dump("game/body/dress_3")["frame"], 100);  // the shuffle's partial strip
  EXPECT_EQ(app.dump("game/body")["scaleX"], 1.0 + 0.1 + 0.1);
  EXPECT_EQ(app.errors(), "");
}

TEST(Scenario, AShuffleWithExactValuesDressesTheDollAsDrawn) {
  AppRig app;
  // Plan 1; frames of tops, bottoms, shoes, socks; no accessory; the first colour of the scheme.
  app.run("random 0.2 0.25 0.006 0.004 0.996 0.9 0 0.375 0.9999\ntap game/btns/shuffle\n");
  EXPECT_EQ(app.dump("game/body/tops")["frame"], 25);
  EXPECT_EQ(app.dump("game/body/bottoms")["frame"], 1);
  EXPECT_EQ(app.dump("game/body/shoes")["frame"], 1);  // drawn 0
  EXPECT_EQ(app.dump("game/body/socks")["frame"], 100);
  EXPECT_EQ(app.dump("game/body/dress_3")["frame"], 100);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(app.dump("game/body/extra0" + std::to_string(k))["visible"], false) << k;
  EXPECT_EQ(app.dump("game/body/bang")["color"], json::array({1, 1, 1, 1, -150, 0, 249, 0}));
  EXPECT_EQ(app.dump("game/body/pant")["visible"], true);
  EXPECT_EQ(app.errors(), "");
}

// The driver program itself, as a script file drives it.
TEST(Scenario, TheDriverProgramRunsAScriptOverTheTestPackages) {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("dressup-scenario-" + std::to_string(::getpid()));
  std::ofstream(script) << "# the tops panel, a top, a tint\n"
                           "tap game/btns/dress_1\ntap game/brder/dress_1_3\ntap game/brder/c_4\n"
                           "dump game/body/tops\ndump game/body/pant\n";
  const std::string command = std::string(DRESSUP_SCRIPT) + " --content " +
                              testsupport::testContentDir().string() + " " + script.string();
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = ::pclose(pipe);
  std::filesystem::remove(script);
  EXPECT_EQ(status, 0);
  const auto newline = out.find('\n');
  ASSERT_NE(newline, std::string::npos) << out;
  const json tops = json::parse(out.substr(0, newline));
  const json pant = json::parse(out.substr(newline + 1));
  EXPECT_EQ(tops["frame"], 11);
  EXPECT_EQ(tops["color"], json::array({1, 1, 1, 1, 139, 0, 0, 0}));
  EXPECT_EQ(pant["visible"], false);
}

}  // namespace
