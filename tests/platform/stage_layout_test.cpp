/*
 * Checks that a portrait layout read from a package moves, scales and re-pictures the nodes it
 * names, and that going back to landscape restores the scene as it was built. A scene in JSON is
 * zipped with its pictures and read back as a package, from which a node tree is built;
 * StageLayouts then takes the package and changes the tree in place. Text dumps of the tree taken
 * before and after prove the round trip.
 */
#include "platform/stage_layout.h"

#include <gtest/gtest.h>

#include "platform/art.h"
#include "platform/headless/dump_json.h"
#include "platform/package.h"
#include "tests/support/zip_builder.h"

using testsupport::makeZip;
using testsupport::rectSvg;

namespace {

const char* kScene = R"({"format":1,"backdrop":"bg",
  "portrait":{"stage":[800,960],"nodes":{
    "holder":{"x":0,"y":10,"scaleX":0.5,"scaleY":0.5},
    "bg":{"art":"bg_tall.svg"},
    "panel/entry":{"y":700}}},
  "root":{"name":"launcher","children":[
    {"name":"bg","art":"bg.svg"},
    {"name":"holder","x":340,"y":20,"scaleX":0.8,"scaleY":0.8},
    {"name":"panel","children":[{"name":"entry","x":4,"y":4,"art":"entry.svg","color":[1,1,1,1,9,0,0,0]}]},
    {"name":"logo","x":5,"y":6,"art":"entry.svg"}]}})";

// A faulty scene is recorded as a test failure and yields an empty package, since a function that
// returns a value cannot use the fatal ASSERT macros.
platform::Package read(const std::string& scene) {
  auto package = platform::readPackage(makeZip({{"scene.json", scene},
                                                {"bg.svg", rectSvg(0, 0, 1280, 800)},
                                                {"bg_tall.svg", rectSvg(0, 0, 800, 960)},
                                                {"entry.svg", rectSvg(0, 0, 100, 100)}}),
                                       "launcher");
  if (!package) {
    ADD_FAILURE() << package.faults().front().line();
    return {};
  }
  return std::move(*package);
}

struct Tree {
  platform::Package package = read(kScene);
  platform::Node root{"launcher"};
  Tree() {
    for (auto& child : platform::buildChildren(package.root, package))
      root.addChild(std::move(child));
  }
};

TEST(StageLayouts, PortraitMovesOnlyTheNodesItNamesAndBackRestoresTheSceneExactly) {
  Tree t;
  // The dump from before any layout is the baseline: it must differ while portrait is on and match
  // again afterwards.
  const std::string own = platform::dumpNode(t.root);
  const platform::StageLayouts layouts(t.package);
  ASSERT_TRUE(layouts.hasPortrait());

  EXPECT_EQ(layouts.apply(t.root, true), (platform::StageSize{800, 960}));
  platform::Node* holder = t.root.child("holder");
  EXPECT_EQ(holder->x(), 0);
  EXPECT_EQ(holder->y(), 10);
  EXPECT_EQ(holder->scaleX(), 0.5);
  platform::Node* entry = t.root.find("panel/entry");
  EXPECT_EQ(entry->x(), 4);  // what the layout leaves out stays
  EXPECT_EQ(entry->y(), 700);
  EXPECT_EQ(entry->colorTransform().redOffset, 9);
  EXPECT_EQ(t.root.child("bg")->art()->name(), "bg_tall.svg");
  EXPECT_EQ(t.root.child("logo")->y(), 6);
  EXPECT_NE(platform::dumpNode(t.root), own);

  EXPECT_EQ(layouts.apply(t.root, false), (platform::StageSize{1280, 800}));
  EXPECT_EQ(platform::dumpNode(t.root), own);
  EXPECT_EQ(t.root.child("bg")->art()->name(), "bg.svg");
}

TEST(StageLayouts, PortraitIsForSurfacesTallerThanWideWhenThePackageHasOne) {
  Tree t;
  const platform::StageLayouts layouts(t.package);
  EXPECT_TRUE(layouts.portraitFor(800, 1280));
  // A square surface is not taller than wide, so it stays with the landscape layout.
  EXPECT_FALSE(layouts.portraitFor(1000, 1000));
  EXPECT_FALSE(layouts.portraitFor(1280, 800));
  EXPECT_EQ(t.package.backdrop, "bg");

  const platform::Package plain =
      read(R"({"format":1,"root":{"name":"l","children":[{"name":"holder"}]}})");
  const platform::StageLayouts none(plain);
  EXPECT_FALSE(none.portraitFor(800, 1280));
  platform::Node root("l");
  // Asking for portrait when the package has none still gives the landscape size, and the root
  // needs no child called holder although the package lists one.
  EXPECT_EQ(none.apply(root, true), (platform::StageSize{1280, 800}));
}

}  // namespace
