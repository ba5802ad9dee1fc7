#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "launcher/menu_entries.h"
#include "tests/support/app_rig.h"

using nlohmann::json;
using testsupport::AppRig;

namespace {

// Every node named `name` anywhere below `node`.
int countNamed(const json& node, const std::string& name) {
  int n = node["name"] == name ? 1 : 0;
  for (const json& c : node["children"]) n += countNamed(c, name);
  return n;
}

}  // namespace

TEST(Launcher, StartsOnTheStartUpGameWithNoAdvertAndNoPlay1) {
  AppRig app;
  const json d = app.dump();
  EXPECT_EQ(d["package"], "swf8f");
  EXPECT_EQ(d["loading"], false);
  EXPECT_EQ(d["adverts"], json::parse(R"({"setUp":false,"interstitialSetUp":false,"requests":0,
                                          "loads":0,"shows":0,"displayed":0})"));
  EXPECT_EQ(countNamed(d["tree"], "play1"), 0);  // neither in the game nor in the launcher
  EXPECT_EQ(countNamed(d["tree"], "game"), 1);
}

TEST(Launcher, AMenuTapSwitchesGamesAndAsksForAnAdvertOnEverySystem) {
  struct Case {
    std::string os;
    bool setUp;
    int displayed;
  };
  for (const Case& c : {Case{"linux", false, 0}, Case{"android", true, 1}, Case{"ios", false, 0}}) {
    AppRig app(c.os);
    EXPECT_EQ(app.dump()["adverts"]["setUp"], c.setUp) << c.os;
    app.run("tap swf3f\n");
    json during = app.dump();
    EXPECT_EQ(during["package"], nullptr) << "the old game is gone at once";
    EXPECT_EQ(during["loading"], true);
    EXPECT_EQ(during["soundsStopped"], 1);
    app.run("wait\n");
    const json d = app.dump();
    EXPECT_EQ(d["package"], "swf3f") << c.os;
    EXPECT_EQ(d["adverts"]["requests"], 1);
    EXPECT_EQ(d["adverts"]["loads"], 1);
    EXPECT_EQ(d["adverts"]["shows"], 1);
    EXPECT_EQ(d["adverts"]["interstitialSetUp"], c.setUp);
    EXPECT_EQ(d["adverts"]["displayed"], c.displayed) << c.os;
    EXPECT_EQ(countNamed(d["tree"], "play1"), 0);
    // The game arrives in its initial state: the same as a fresh start on it.
    AppRig fresh(c.os);
    fresh.run("tap swf3f\nwait\n");
    EXPECT_EQ(app.dump("game"), fresh.dump("game"));
  }
}

TEST(Launcher, ManyTapsLeaveNoPlay1AndOneGame) {
  AppRig app;
  for (std::string_view entry : launcher::kMenuEntries)
    app.run("tap " + std::string(entry) + "\nwait\n");
  app.run("tap swf2f\ntap swf9f\nwait\n");
  const json d = app.dump();
  EXPECT_EQ(countNamed(d["tree"], "play1"), 0);
  EXPECT_EQ(countNamed(d["tree"], "game"), 1);
  EXPECT_EQ(d["package"], "swf9f");  // two taps before a wait end on the second
  EXPECT_EQ(d["adverts"]["shows"], 22);
  EXPECT_EQ(d["soundsPlaying"], app.mixer.playingCount());
}

// A tap on the entry of the game on show reloads it in its start state, whatever was done in it.
TEST(Launcher, AReloadStartsFromTheSameStateWhateverWasDoneBefore) {
  const std::vector<std::string> scripts{
      // A dress and a tint, then show mode.
      "tap game/btns/dress_3\ntap game/brder/dress_3_2\ntap game/brder/c_22\ntap game/btns/ok\n",
      // A tint, a dress and its tint, zoom, a seeded shuffle, lips, mute, show mode.
      "tap game/brder/c_22\n"
      "tap game/btns/dress_3\ntap game/brder/dress_3_4\ntap game/brder/c_9\n"
      "tap game/btns/plus\ntap game/btns/plus\n"
      "seed 3\ntap game/btns/shuffle\n"
      "tap game/btns/lips\ntap game/brder/lips03\n"
      "tap game/_on\ntap game/btns/ok\n",
  };
  for (const std::string& script : scripts) {
    AppRig app;
    const json start = app.dump("game");
    app.run(script);
    ASSERT_NE(app.dump("game"), start) << script;
    app.run("tap swf8f\nwait\n");
    EXPECT_EQ(app.dump("game"), start) << script;
    EXPECT_EQ(app.dump()["adverts"]["shows"], 1);
    EXPECT_EQ(app.errors(), "");
  }
}

// The launcher's volume follows activation; the game's sound button shows only what the child
// chose. Each step: the command, then the volume and whether the sound-on button `_on` shows
// (`_stop` shows when it does not).
TEST(Launcher, TheSoundButtonAndTheLaunchersVolumeNeverReadEachOther) {
  struct Step {
    std::string command;
    double volume;
    bool onShown;
  };
  const std::vector<std::vector<Step>> sequences{
      // The background and back, with sound on.
      {{"deactivate", 0, true}, {"activate", 1, true}},
      // Mute, then another game: it starts silent but shows `_on`.
      {{"tap game/_on", 0, false},
       {"tap swf4f\nwait", 0, true},
       {"tap game/_on", 0, false},
       {"tap game/_stop", 1, true}},
      // Mute, then the background and back: sound plays while `_stop` shows.
      {{"tap game/_on", 0, false},
       {"deactivate", 0, false},
       {"activate", 1, false},
       {"tap game/_stop", 1, true}},
  };
  for (const auto& sequence : sequences) {
    AppRig app;
    for (const Step& step : sequence) {
      app.run(step.command + "\n");
      EXPECT_EQ(app.dump()["volume"], step.volume) << step.command;
      EXPECT_EQ(app.dump("game/_on")["visible"], step.onShown) << step.command;
      EXPECT_EQ(app.dump("game/_stop")["visible"], !step.onShown) << step.command;
    }
  }
}

// A package that cannot be read or run leaves the game area empty, reports nothing to the
// player, and the menu goes on working.
TEST(Launcher, BrokenOrMissingPackagesLeaveTheAreaEmptyAndTheMenuWorking) {
  namespace fs = std::filesystem;
  struct Case {
    std::string what;
    std::function<void(const fs::path& package)> spoil;
  };
  const auto copyOf = [](const char* broken) {
    return [broken](const fs::path& package) {
      fs::copy_file(package.parent_path() / broken, package, fs::copy_options::overwrite_existing);
    };
  };
  const std::vector<Case> cases{
      {"garbage", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "garbage"; }},
      {"missing", [](const fs::path& p) { fs::remove(p); }},
      {"without a node of its variant", copyOf("broken-missing.dress")},
      {"with a short timeline", copyOf("broken-frames.dress")},
      {"of an unknown variant", copyOf("broken-variant.dress")},
  };
  for (const Case& c : cases) {
    testsupport::ContentCopy content;
    c.spoil(content.dir() / "swf3f.dress");
    AppRig app("linux", content.dir());
    app.run("tap swf3f\nwait\n");
    const json d = app.dump();
    EXPECT_EQ(d["package"], nullptr) << c.what;
    EXPECT_EQ(d["loading"], false) << c.what;
    EXPECT_EQ(countNamed(d["tree"], "game"), 0) << c.what;
    EXPECT_EQ(app.dump("holder/Load")["children"], json::array()) << c.what;
    app.run("tap swf7f\nwait\n");
    EXPECT_EQ(app.dump()["package"], "swf7f") << c.what;
    EXPECT_EQ(app.errors(), "") << c.what;
  }
}
