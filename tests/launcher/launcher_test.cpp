#include <gtest/gtest.h>

#include <fstream>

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

TEST(Launcher, TappingTheGameOnShowReloadsItInItsInitialState) {
  AppRig app;
  const json initial = app.dump("game");
  app.run(
      "tap game/btns/dress_3\ntap game/brder/dress_3_2\ntap game/brder/c_22\ntap game/btns/ok\n");
  ASSERT_NE(app.dump("game"), initial);
  app.run("tap swf8f\nwait\n");
  EXPECT_EQ(app.dump("game"), initial);
  EXPECT_EQ(app.dump()["adverts"]["shows"], 1);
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

TEST(Launcher, VolumeFollowsActivationAndOutlivesASwitch) {
  AppRig app;
  app.run("deactivate\n");
  EXPECT_EQ(app.dump()["volume"], 0);
  app.run("activate\n");
  EXPECT_EQ(app.dump()["volume"], 1);
  // Mute in a game, then switch: the new game starts silent while showing its sound-on button.
  app.run("tap game/_on\ntap swf4f\nwait\n");
  EXPECT_EQ(app.dump()["volume"], 0);
  EXPECT_EQ(app.dump("game/_on")["visible"], true);
  EXPECT_EQ(app.dump("game/_stop")["visible"], false);
  // Mute, then background and back: sound plays again while the game still shows muted.
  app.run("tap game/_stop\ntap game/_on\ndeactivate\nactivate\n");
  EXPECT_EQ(app.dump()["volume"], 1);
  EXPECT_EQ(app.dump("game/_stop")["visible"], true);
}

TEST(Launcher, BrokenOrMissingPackagesLeaveTheAreaEmptyAndTheMenuWorking) {
  testsupport::ContentCopy content;
  std::ofstream(content.dir() / "swf5f.dress", std::ios::binary | std::ios::trunc) << "garbage";
  std::filesystem::remove(content.dir() / "swf6f.dress");
  AppRig app("linux", content.dir());
  for (const char* entry : {"swf5f", "swf6f"}) {
    app.run(std::string("tap ") + entry + "\nwait\n");
    const json d = app.dump();
    EXPECT_EQ(d["package"], nullptr) << entry;
    EXPECT_EQ(d["loading"], false) << entry;
    EXPECT_EQ(countNamed(d["tree"], "game"), 0) << entry;
  }
  app.run("tap swf7f\nwait\n");
  EXPECT_EQ(app.dump()["package"], "swf7f");
  EXPECT_EQ(app.errors(), "");
}
