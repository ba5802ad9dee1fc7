/*
 * Runs short scripts through the headless script driver over a small node tree and compares
 * status, output and error text with exact strings. A Rig builds the services, the tree and the
 * driver; run() feeds in a script, and the tests then read its two streams, its tap count or its
 * random source. The streams keep what earlier runs wrote, so a test that wants one run's output
 * alone has to clear them first. The last test also covers opening script files by path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "platform/headless/script_driver.h"
#include "platform/headless/script_file.h"
#include "platform/package_loader.h"

namespace {

// A small tree of the driver's own over the headless app's services.
struct Rig {
  app::AppServices services{"linux"};
  // A reference into services, so services has to be declared, and so built, before it.
  platform::SeededRandom& random = services.random;
  platform::Node root{"root"};
  platform::PackageLoader* loader;
  std::ostringstream out, err;
  int taps = 0;
  platform::Connection connection;
  // Declared last so that it is destroyed first, before the tree and the streams it was built
  // with.
  std::unique_ptr<platform::ScriptDriver> driver;

  Rig() {
    auto l = std::make_unique<platform::PackageLoader>(
        "Load", ".",
        [](const platform::Package&, std::vector<std::unique_ptr<platform::Node>>)
            -> platform::Result<std::unique_ptr<platform::Node>> {
          // Refusing each package means that no load in this rig can put a game into the tree.
          return platform::Fault{"scene.json", "", "no game in this rig"};
        },
        services.mixer);
    platform::Node* holder = root.addChild(std::make_unique<platform::Node>("holder"));
    loader = static_cast<platform::PackageLoader*>(holder->addChild(std::move(l)));
    platform::Node* entry = root.addChild(std::make_unique<platform::Node>("swf1f"));
    // Neither 0.1 nor 1/3 is exact in binary, so the dump test shows how such doubles are printed.
    entry->setX(0.1);
    entry->setScaleY(1.0 / 3.0);
    connection = entry->connectTap([this](const platform::TapNotice&) { ++taps; });
    driver = std::make_unique<platform::ScriptDriver>(
        platform::ScriptTarget{
            root, *loader, random, services.notices, services.mixer, services.adverts, "linux", {}},
        out, err);
  }
  // One driver serves each call on a rig, so queued random values, tap counts and stream text
  // carry over to the next script.
  int run(const std::string& script) {
    std::istringstream in(script);
    return driver->run(in);
  }
};

}  // namespace

TEST(Driver, DumpPrintsTheFixedFormat) {
  Rig rig;
  EXPECT_EQ(rig.run("dump swf1f\n"), 0);
  EXPECT_EQ(
      rig.out.str(),
      R"({"name":"swf1f","visible":true,"x":0.1,"y":0,"scaleX":1,"scaleY":0.3333333333333333,)"
      R"("frame":1,"frames":1,"color":[1,1,1,1,0,0,0,0],"children":[]})"
      "\n");
  rig.out.str("");
  rig.run("deactivate\ndump\n");
  // rfind with position 0 can match only at the very start, so this is a prefix test: it gives 0
  // or npos. The rest of the tree is left open.
  EXPECT_EQ(
      rig.out.str().rfind(
          R"({"os":"linux","volume":1,"soundsStopped":0,"soundsPlaying":0,"adverts":{"setUp":false,)"
          R"("interstitialSetUp":false,"requests":0,"loads":0,"shows":0,"displayed":0},)"
          R"("loading":false,"package":null,"variant":null,"tree":{"name":"root",)",
          0),
      0u)
      << rig.out.str();
}

TEST(Driver, UnknownPathsAndCommandsReportAndFailTheRunButGoOn) {
  Rig rig;
  // Four lines fail, yet the run goes on past them. "quit at once" reports nothing and ends the
  // script, so the last tap is not made and taps stays at 1 instead of 2.
  EXPECT_EQ(rig.run("tap nowhere/at/all\n# a comment\ntap swf1f  # trailing comment\nfly away\n"
                    "wait now\ntap\nquit at once\ntap swf1f\n"),
            1);
  EXPECT_EQ(rig.err.str(),
            "error: no node nowhere/at/all\nerror: unknown command: fly away\n"
            "error: unknown command: wait now\nerror: usage: tap PATH\n");
  EXPECT_EQ(rig.taps, 1);
}

TEST(Driver, RandomValuesAreQueuedExactlyAndCheckedForRange) {
  Rig rig;
  EXPECT_EQ(rig.run("random 0.25 0.996\n"), 0);
  EXPECT_EQ(rig.random.next(), 0.25);
  EXPECT_EQ(rig.random.next(), 0.996);
  // The value 1 is just outside the range. It fails the run and is not queued, so after the two
  // draws above the queue is empty.
  EXPECT_EQ(rig.run("random 1\n"), 1);
  EXPECT_EQ(rig.random.queued(), 0u);
}

TEST(Driver, HiddenNodesTakeNoScriptedTap) {
  Rig rig;
  rig.root.child("swf1f")->setVisible(false);
  // Tapping a hidden node is no script error: the status is 0, but the handler is not called.
  EXPECT_EQ(rig.run("tap swf1f\n"), 0);
  EXPECT_EQ(rig.taps, 0);
}

TEST(Driver, NumbersReadBackToTheSameDouble) {
  for (double v : {0.1, 1.0 / 3.0, 4.000000000000003, 1e-7, 210.0, -150.0, 123456789.125}) {
    const std::string text = platform::shortestNumber(v);
    EXPECT_EQ(std::stod(text), v) << text;
  }
  // Negative zero loses its sign in print, and whole numbers get no decimal point.
  EXPECT_EQ(platform::shortestNumber(-0.0), "0");
  EXPECT_EQ(platform::shortestNumber(2.0), "2");
  // The JSON library alone would print these as 2.0, 0.0001 and 100000.0.
  EXPECT_EQ(platform::writeJson({{"n", {2.0, 1e-4, 1e5, -0.0, 7, "a\"b"}}}),
            R"({"n":[2,1e-04,1e+05,0,7,"a\"b"]})");
}

// Input that is no script ends in one clear line and status 1: a seed past 64 bits (it used to
// act as seed 0), a line with no end (a stream of zeros), a folder or a device named as the
// script. A pipe is still read.
TEST(Driver, InputThatIsNoScriptFailsClearly) {
  const struct {
    std::string script;
    std::string error;
  } cases[] = {
      {"seed 18446744073709551616\n",
       "error: seed 18446744073709551616 is out of range (0 to 18446744073709551615)\n"},
      {"seed -1\n", "error: usage: seed N\n"},
      {"dump swf1f\n" + std::string(platform::ScriptDriver::kMaxLine + 1, '\0'),
       "error: line 2 is longer than 65536 characters; the script stops here\n"},
  };
  for (const auto& c : cases) {
    Rig rig;
    EXPECT_EQ(rig.run(c.script), 1) << c.error;
    EXPECT_EQ(rig.err.str(), c.error);
  }
  Rig rig;
  // The largest seed is still accepted, a long run of leading spaces is skipped, and a last line
  // without a newline is still carried out.
  EXPECT_EQ(rig.run("seed 18446744073709551615\n" + std::string(1000, ' ') + "dump swf1f"), 0);
  EXPECT_NE(rig.out.str(), "");

  const std::string dir = ::testing::TempDir() + "dressup-script-folder";
  std::filesystem::create_directories(dir);
  std::string error;
  // One error string serves all three calls, so each failure has to replace the text of the one
  // before.
  EXPECT_EQ(platform::openScriptFile(dir, error), nullptr);
  EXPECT_EQ(error, dir + " is a folder, not a script");
  EXPECT_EQ(platform::openScriptFile("/dev/zero", error), nullptr);
  EXPECT_EQ(error, "/dev/zero is not a script file");
  EXPECT_EQ(platform::openScriptFile(dir + "/none", error), nullptr);
  EXPECT_EQ(error, "cannot read " + dir + "/none");
  std::filesystem::remove_all(dir);
}
