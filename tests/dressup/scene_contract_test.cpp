// The scene contract: what `dresspack check` reports and when a package fails to load.
#include "dressup/scene_contract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dressup/game_factory.h"
#include "platform/game_root.h"
#include "tests/dressup/game_fixture.h"
#include "tests/support/games.h"

namespace {

const std::filesystem::path kContent = DRESSUP_TEST_CONTENT;

using dressuptest::contractDesc;

// Removes one node together with what lies below it. The path is split at its last slash:
// "brder/c_17" gives the parent "brder" and the name "c_17", while "btns" has no slash and is
// taken from the root itself. The parent must exist, as its pointer is used unchecked.
void erase(platform::NodeDesc& root, std::string_view path) {
  const auto slash = path.rfind('/');
  auto* parent = const_cast<platform::NodeDesc*>(
      slash == std::string_view::npos ? &root : root.find(path.substr(0, slash)));
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::erase_if(parent->children, [&](const platform::NodeDesc& c) { return c.name == name; });
}

// Turns faults into text without sorting them, so the expectations below fix the order of the
// faults as well as their wording.
std::vector<std::string> lines(const platform::Faults& faults) {
  std::vector<std::string> out;
  for (const auto& f : faults) out.push_back(f.line());
  return out;
}

// A package with just a name, a variant and a tree. The variant is set apart from the tree, which
// lets a test check one variant's scene against another's contract.
platform::Package packageOf(std::string variant, platform::NodeDesc root) {
  platform::Package p;
  p.name = "test";
  p.variant = std::move(variant);
  p.root = std::move(root);
  return p;
}

// contractDesc gives each timeline its minimum length, so this also shows that a length equal to
// the minimum is enough.
TEST(SceneContract, AScenePassesWithExactlyItsVariantsNodes) {
  for (const char* variant : {"A", "B", "C", "D", "E"})
    EXPECT_EQ(lines(dressup::checkScene(packageOf(variant, contractDesc(variant)))),
              std::vector<std::string>{})
        << variant;
}

TEST(SceneContract, NamesEveryNodeTheVariantNeedsAndTheSceneLacks) {
  // A B scene under the base variant: lacks the face nodes and has flat lips.
  const auto faults = lines(dressup::checkScene(packageOf("A", contractDesc("B"))));
  // body/eyes is one fault although its children are absent too, while the five lip buttons are
  // named one by one because their parent `brder` is there.
  const std::vector<std::string> expected{"scene.json: body/lips: has 1 frames, needs at least 5",
                                          "scene.json: body/teeth: is missing",
                                          "scene.json: body/eyebrows: is missing",
                                          "scene.json: body/eyes: is missing",
                                          "scene.json: brder/lips01: is missing",
                                          "scene.json: brder/lips02: is missing",
                                          "scene.json: brder/lips03: is missing",
                                          "scene.json: brder/lips04: is missing",
                                          "scene.json: brder/lips05: is missing"};
  EXPECT_EQ(faults, expected);
  // The scenes of B and C differ by the eyebrows alone, as far as C's needs go; likewise D asks
  // for just extra02b beyond a scene of A.
  EXPECT_EQ(lines(dressup::checkScene(packageOf("C", contractDesc("B")))),
            std::vector<std::string>{"scene.json: body/eyebrows: is missing"});
  EXPECT_EQ(lines(dressup::checkScene(packageOf("D", contractDesc("A")))),
            std::vector<std::string>{"scene.json: body/extra02b: is missing"});
}

TEST(SceneContract, AMissingParentIsOneFaultAndAMisplacedNodeIsMissing) {
  platform::NodeDesc root = contractDesc("A");
  // All the buttons go with `btns`, yet the parent alone is reported, which keeps one mistake from
  // filling the list.
  erase(root, "btns");
  erase(root, "brder/c_17");
  platform::NodeDesc stray;
  stray.name = "c_17";
  // The name exists in the scene again, but nodes are looked up by path, so a c_17 outside `brder`
  // does not count.
  root.children.push_back(stray);  // at the root instead of in `brder`
  EXPECT_EQ(lines(dressup::checkScene(packageOf("A", root))),
            (std::vector<std::string>{"scene.json: btns: is missing",
                                      "scene.json: brder/c_17: is missing"}));
}

TEST(SceneContract, ShortTimelinesAreNamedWithTheirLengths) {
  platform::NodeDesc root = contractDesc("A");
  // Both lengths are one short of the minimum, 99 of 100 and 5 of 6, to test the limit itself.
  const_cast<platform::NodeDesc*>(root.find("body/socks"))->frames = 99;
  const_cast<platform::NodeDesc*>(root.find("body/bang_hl"))->frames = 5;
  EXPECT_EQ(lines(dressup::checkScene(packageOf("A", root))),
            (std::vector<std::string>{"scene.json: body/socks: has 99 frames, needs at least 100",
                                      "scene.json: body/bang_hl: has 5 frames, needs at least 6"}));
}

TEST(SceneContract, AnUnknownVariantIsOneFault) {
  // The variant must match as a whole and in case: "a" and "AB" are as unknown as "F" or an empty
  // name.
  for (const char* variant : {"F", "", "a", "AB"})
    EXPECT_EQ(lines(dressup::checkScene(packageOf(variant, contractDesc("A")))),
              std::vector<std::string>{"scene.json: names the unknown variant \"" +
                                       std::string(variant) + "\""});
}

// Binding puts every node of the variant's contract where the controller reaches for it: each
// in a slot of its own, holding the node at the contract's path.
TEST(SceneContract, BindingFillsOneSlotPerNodeWithTheNodeAtItsPath) {
  for (const char* variant : {"A", "B", "C", "D", "E"}) {
    const auto children = dressuptest::contractScene(variant);
    auto bound = dressup::bindScene(children, *dressup::profileFor(variant));
    ASSERT_TRUE(bound) << variant;
    // The slots are members of this one object, so their addresses can be compared; `children`
    // owns the nodes they point to and must stay alive through the loop.
    dressup::SceneNodes nodes = *bound;
    std::set<platform::Node**> slots;
    for (const dressup::ContractNode& node : dressup::sceneContract()) {
      if (!node.usedBy(variant)) continue;
      platform::Node*& slot = node.slot(nodes);
      // insert reports false when the address is already in the set, which means two contract
      // nodes would overwrite each other's pointer.
      EXPECT_TRUE(slots.insert(&slot).second) << variant << " " << node.path() << " shares a slot";
      ASSERT_NE(slot, nullptr) << variant << " " << node.path();
      std::string path = slot->name();  // up to the root's child, which has no parent yet
      // Builds the path from the leaf upwards: "eye01", then "eyes/eye01", then "body/eyes/eye01",
      // and stops at `body`, whose parent is null.
      for (const platform::Node* up = slot->parent(); up; up = up->parent())
        path = up->name() + "/" + path;
      EXPECT_EQ(path, node.path()) << variant;
    }
  }
}

// Reads one test package, or records a failure and returns nothing. ADD_FAILURE is used because
// the ASSERT macros need a function that returns void; callers that go on to use the package stop
// on the empty result themselves.
std::optional<platform::Package> read(const std::string& file) {
  auto package = platform::readPackageFile(kContent / file);
  if (!package) {
    ADD_FAILURE() << file << ": " << package.faults().front().line();
    return std::nullopt;
  }
  return std::move(*package);
}

// The test packages, read from their files as the loader reads them.
// A test package carries the variant of the real game of its name, and fits it.
TEST(TestPackages, EveryEntryFitsTheVariantOfTheGameOfItsName) {
  std::set<std::string> variants;
  for (const testsupport::GameRow& game : testsupport::kGames) {
    auto package = read(std::string(game.entry) + ".dress");
    ASSERT_TRUE(package);
    EXPECT_EQ(package->variant, game.variant) << game.entry;
    EXPECT_EQ(lines(dressup::checkScene(*package)), std::vector<std::string>{}) << game.entry;
    variants.insert(package->variant);
  }
  // Besides fitting one by one, the packages together must cover all five variants, or a variant
  // could go untested unnoticed.
  EXPECT_EQ(variants, (std::set<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(read("swf8f.dress")->variant, "A");
}

// For each file checkScene and makeGame must give the same faults, so a package that passes the
// check also builds, and one that fails it is refused for the reasons the check names.
TEST(TestPackages, MakeGameBuildsTheControllerOrNothing) {
  struct Case {
    std::string file;
    std::vector<std::string> faults;
  };
  const std::vector<Case> cases{
      {"swf8f.dress", {}},
      {"swf4f.dress", {}},
      {"broken-missing.dress", {"scene.json: btns/shuffle: is missing"}},
      {"broken-frames.dress", {"scene.json: body/tops: has 50 frames, needs at least 100"}},
      {"broken-variant.dress", {"scene.json: names the unknown variant \"F\""}},
  };
  for (const Case& c : cases) {
    auto package = read(c.file);
    ASSERT_TRUE(package);
    EXPECT_EQ(lines(dressup::checkScene(*package)), c.faults) << c.file;
    // Declared before `game`, so it is destroyed after it and the services outlast the controller
    // made with them.
    dressuptest::Game services;  // only for its services
    auto game = dressup::makeGame(*package, platform::buildChildren(package->root, *package),
                                  services.services);
    // An ASSERT, because the branches below read either the faults or the game and each needs the
    // matching result.
    ASSERT_EQ(game.ok(), c.faults.empty()) << c.file;
    if (!game) {
      EXPECT_EQ(lines(game.faults()), c.faults) << c.file;
    } else {
      auto* root = dynamic_cast<platform::GameRoot*>(game->get());
      ASSERT_NE(root, nullptr);
      // Looks for signs of a finished controller: play1 is the scene's own node of that name, and
      // a swatch has its tap handler.
      EXPECT_EQ(root->play1(), root->child("play1"));
      EXPECT_TRUE(root->find("brder/c_22")->hasTapHandler());
    }
  }
}

}  // namespace
