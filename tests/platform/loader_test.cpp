#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/game_root.h"
#include "platform/headless/null_mixer.h"
#include "platform/headless/recording_mixer.h"
#include "platform/package_loader.h"
#include "platform/render/compositor.h"
#include "platform/stage.h"
#include "tests/support/zip_builder.h"

namespace fs = std::filesystem;

namespace {

// A content folder with two good packages and broken ones, made fresh for each test.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("dressup-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    write("one.dress", game("one", true));
    write("two.dress", game("two", false));
    write("broken.dress", "not a zip at all");
    write("unfit.dress", game("unfit", false));
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string game(const std::string& marker, bool music) {
    std::map<std::string, std::string> entries{
        {"scene.json", std::string(R"({"format":1,"variant":"A",)") +
                           (music ? R"("music":"m.ogg",)" : "") +
                           R"("root":{"name":"g","children":[{"name":")" + marker + R"("}]}})"}};
    if (music) entries["m.ogg"] = "OggS-not-really-decoded-headless";
    return testsupport::makeZip(entries);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::unique_ptr<platform::PackageLoader> makeLoader() {
    return std::make_unique<platform::PackageLoader>(
        "Load", dir_,
        [](const platform::Package& package, std::vector<std::unique_ptr<platform::Node>> children)
            -> platform::Result<std::unique_ptr<platform::Node>> {
          if (package.name == "unfit")  // the controller refuses the scene
            return platform::Fault{"scene.json", "unfit", "does not fit"};
          auto root = std::make_unique<platform::GameRoot>("game");
          for (auto& c : children) root->addChild(std::move(c));
          return std::unique_ptr<platform::Node>(std::move(root));
        },
        mixer_, [this] { ++wakes_; });
  }

  fs::path dir_;
  platform::NullMixer silent_;
  platform::RecordingMixer mixer_{silent_};
  std::atomic<int> wakes_{0};
};

}  // namespace

TEST_F(LoaderTest, CompletionComesOnlyWhenDeliveredAndRunsHandlersInOrder) {
  auto loader = makeLoader();
  std::vector<std::string> calls;
  const platform::Connection first =
      loader->onComplete(&calls, [&](const platform::LoadCompletion& c) {
        calls.push_back("first:" + c.root->children()[0]->name());
      });
  const platform::Connection second = loader->onComplete(
      &calls, [&](const platform::LoadCompletion&) { calls.push_back("second"); });
  loader->load("one.dress");
  EXPECT_TRUE(calls.empty());  // the starting code has returned before any completion
  EXPECT_TRUE(loader->loading());
  EXPECT_TRUE(loader->deliver(true));
  EXPECT_EQ(calls, (std::vector<std::string>{"first:one", "second"}));
  EXPECT_FALSE(loader->loading());
  EXPECT_EQ(loader->packageName(), "one");
  EXPECT_EQ(loader->variant(), "A");
  EXPECT_EQ(loader->content()->parent(), loader.get());
  // The worker wakes the main thread after handing the result over, so it may come a moment later.
  for (int i = 0; i < 500 && wakes_.load() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(wakes_.load(), 1);
}

TEST_F(LoaderTest, ANewerLoadSupersedesOneUnderWay) {
  auto loader = makeLoader();
  int completions = 0;
  const platform::Connection counted =
      loader->onComplete(&completions, [&](const platform::LoadCompletion&) { ++completions; });
  loader->load("one.dress");
  loader->load("two.dress");
  while (loader->loading()) loader->deliver(true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(loader->packageName(), "two");
  ASSERT_EQ(loader->children().size(), 1u);
  EXPECT_EQ(loader->content()->children()[0]->name(), "two");
}

// A load that hangs (here its preparation waits on a gate) never holds up the next: a new load
// starts at once on a fresh worker, and waiting past the timeout abandons the load and reports
// it. The hung worker ends on its own once its load does, its result unused.
TEST_F(LoaderTest, AHungLoadIsAbandonedAndTheNextStartsAtOnce) {
  auto loader = makeLoader();
  std::mutex gate;
  std::unique_lock closed(gate);
  std::atomic<int> prepared{0}, hung{0};
  loader->setPrepare([&](const platform::SceneNodes& scene) {
    if (scene[0]->name() == "one") {
      ++hung;
      std::lock_guard wait(gate);
    }
    ++prepared;
    return platform::Faults{};
  });
  const auto untilHung = [&](int count) {
    for (int i = 0; i < 500 && hung.load() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(hung.load(), count);
  };
  loader->load("one.dress");
  untilHung(1);
  loader->load("two.dress");
  EXPECT_TRUE(loader->deliver(true));
  EXPECT_EQ(loader->packageName(), "two");

  loader->setLoadTimeout(std::chrono::milliseconds(200));
  loader->load("one.dress");
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_FALSE(loader->deliver(true));
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
  ASSERT_EQ(loader->lastFaults().size(), 1u);
  EXPECT_EQ(loader->lastFaults()[0].line(),
            "one.dress: took longer than 200 ms to load and was abandoned");
  EXPECT_FALSE(loader->loading());
  EXPECT_EQ(loader->packageName(), "two");  // still shown: nothing replaced it
  // A fresh load starts at once; it gets room to finish on a slow (sanitised, two-core) machine.
  loader->setLoadTimeout(std::chrono::seconds(30));
  loader->load("two.dress");
  EXPECT_TRUE(loader->deliver(true));

  closed.unlock();  // both hung loads end now, unseen
  for (int i = 0; i < 500 && prepared.load() < 4; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(prepared.load(), 4);
  EXPECT_EQ(loader->packageName(), "two");
  EXPECT_FALSE(loader->deliver(false));
}

TEST_F(LoaderTest, UnloadEndsTheGameAndStopsItsMusic) {
  auto loader = makeLoader();
  loader->load("one.dress");
  loader->deliver(true);
  EXPECT_EQ(mixer_.playingCount(), 1);
  loader->unload();
  EXPECT_EQ(mixer_.playingCount(), 0);
  EXPECT_EQ(loader->content(), nullptr);
  EXPECT_TRUE(loader->children().empty());
  EXPECT_EQ(loader->packageName(), "");
}

TEST_F(LoaderTest, FailedLoadsLeaveTheLoaderEmptyAndTheNextLoadWorks) {
  auto loader = makeLoader();
  const auto before = fs::directory_entry(dir_).last_write_time();
  for (const char* name :
       {"missing.dress", "broken.dress", "unfit.dress", "../one.dress", "/etc/passwd"}) {
    loader->load(name);
    while (loader->loading()) loader->deliver(true);
    EXPECT_EQ(loader->content(), nullptr) << name;
    EXPECT_FALSE(loader->lastFaults().empty()) << name;
  }
  EXPECT_EQ(fs::directory_entry(dir_).last_write_time(), before);  // nothing was written
  // A refusing controller's own faults are what the load reports.
  loader->load("unfit.dress");
  loader->deliver(true);
  EXPECT_EQ(loader->lastFaults(), (platform::Faults{{"scene.json", "unfit", "does not fit"}}));
  loader->load("two.dress");
  loader->deliver(true);
  EXPECT_EQ(loader->packageName(), "two");
}

// The worker builds the scene and the compositor rasterises it there, at the place and scale the
// loader shows it: the first draw of the new game makes no sprite of its own.
TEST_F(LoaderTest, TheFirstDrawFindsTheSceneRasterisedWhereItShows) {
  write("art.dress",
        testsupport::makeZip(
            {{"scene.json", R"({"format":1,"variant":"A","root":{"name":"g","children":[
               {"name":"plain","art":"a.svg","x":40},
               {"name":"tinted","art":"a.svg","y":300,"color":[1,1,1,1,90,0,0,0]},
               {"name":"hidden","art":"b.svg","visible":false},
               {"name":"group","x":500,"scaleX":2,"scaleY":2,
                "children":[{"name":"inner","art":"b.svg"}]}]}})"},
             {"a.svg", testsupport::rectSvg(0, 0, 100, 50, "#c04040")},
             {"b.svg", testsupport::rectSvg(0, 0, 30, 30)}}));
  for (const bool prepared : {true, false}) {
    platform::Stage stage;
    platform::Node& root = stage.setRoot(std::make_unique<platform::Node>("root"));
    platform::Node* holder = root.addChild(std::make_unique<platform::Node>("holder"));
    holder->setX(80);
    holder->setScaleX(0.875);
    holder->setScaleY(0.875);
    auto* loader = static_cast<platform::PackageLoader*>(holder->addChild(makeLoader()));
    platform::Compositor compositor(1024, 640);
    compositor.showPackagesIn(loader);
    if (prepared) loader->setPrepare(compositor.preparer());
    compositor.draw(root);  // tells the worker where packages show
    loader->load("art.dress");
    ASSERT_TRUE(loader->deliver(true));
    compositor.draw(root);
    // Unprepared, the draw makes the plain, tinted and inner sprites itself.
    EXPECT_EQ(compositor.lastMade(), prepared ? 0u : 3u) << (prepared ? "prepared" : "not");
  }
}

// A game switch as the launcher makes it: the old game goes and the loader leaves the game area
// and comes back while the next one loads; the new game is delivered and drawn twice at once,
// while the draws before may have left work on the prefetcher (a zoom's next step, the heap
// handed back after the last switch). The two games have the same shape in other colours, so
// the new art tends to take the addresses of the art just freed. Every frame equals the one a
// fresh compositor draws of the same tree.
TEST_F(LoaderTest, DrawsRightAfterADeliveryEqualAFreshDraw) {
  const auto dressed = [](const std::string& skin, const std::string& top) {
    return testsupport::makeZip(
        {{"scene.json", R"({"format":1,"variant":"A","root":{"name":"g","children":[
               {"name":"skin","art":"a.svg","x":100,"y":40},
               {"name":"top","art":"b.svg","x":120,"y":160,"color":[1,1,1,0.8,0,0,0,0]}]}})"},
         {"a.svg", testsupport::rectSvg(0, 0, 300, 500, skin)},
         {"b.svg", testsupport::rectSvg(0, 0, 260, 140, top)}});
  };
  write("red.dress", dressed("#c04040", "#3050a0"));
  write("green.dress", dressed("#40c040", "#a05030"));
  for (const bool settled : {false, true}) {
    const std::string how = settled ? "settled between draws" : "background work in flight";
    platform::Stage stage;
    platform::Node& root = stage.setRoot(std::make_unique<platform::Node>("root"));
    platform::Node* area = root.addChild(std::make_unique<platform::Node>("area"));
    auto* loader = static_cast<platform::PackageLoader*>(area->addChild(makeLoader()));
    platform::Compositor compositor(640, 400);
    compositor.showPackagesIn(loader);
    loader->setPrepare(compositor.preparer());
    const auto expectFresh = [&](const std::string& when) {
      platform::Compositor fresh(640, 400);
      fresh.draw(root);
      EXPECT_TRUE(compositor.frame().pixels == fresh.frame().pixels) << when << ", " << how;
    };
    const auto draw = [&] {
      compositor.draw(root);
      if (settled) compositor.settle();
    };
    draw();
    int switchNo = 0;
    for (const char* file : {"red.dress", "green.dress", "red.dress", "green.dress"}) {
      const std::string when = std::string(file) + " (switch " + std::to_string(++switchNo) + ")";
      for (const double zoom : {1.0, 1.1, 1.2}) {  // two steps leave the third to the prefetcher
        area->setScaleX(zoom);
        area->setScaleY(zoom);
        draw();
      }
      loader->unload();
      std::unique_ptr<platform::Node> detached = area->removeChild(loader);
      loader->load(file);
      area->addChild(std::move(detached));
      draw();  // the game area empty while the game loads
      expectFresh("loading " + when);
      ASSERT_TRUE(loader->deliver(true));
      draw();
      expectFresh("first draw of " + when);
      compositor.draw(root);
      EXPECT_TRUE(compositor.lastDamage().empty()) << "second draw of " << when << ", " << how;
      expectFresh("second draw of " + when);
    }
  }
}
