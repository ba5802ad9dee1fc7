/*
 * Builds the game under test in memory from the scene contract instead of package files: the
 * contract's entries become node descriptions, then live nodes, then a DressUp controller over the
 * fixture's services. Tests drive it with taps by path and queued random values, and compare
 * snapshots from before and after to see which nodes changed.
 */
#include "tests/dressup/game_fixture.h"

#include <stdexcept>

#include "dressup/scene_contract.h"
#include "platform/taps.h"

namespace dressuptest {

platform::NodeDesc contractDesc(std::string_view variant) {
  platform::NodeDesc root;
  for (const dressup::ContractNode& node : dressup::sceneContract()) {
    if (!node.usedBy(variant)) continue;
    // find gives a const pointer; the cast is allowed because `root` itself is a non-const local.
    auto* parent = const_cast<platform::NodeDesc*>(root.find(node.parent));
    if (!parent) throw std::logic_error("contract lists a child before its parent: " + node.path());
    // The first listing decides the frame count; a later one's minFrames is ignored.
    if (parent->child(node.name)) continue;  // a node listed once per variant group
    platform::NodeDesc child;
    child.name = node.name;
    child.frames = node.minFrames;
    parent->children.push_back(std::move(child));
  }
  return root;
}

std::vector<std::unique_ptr<platform::Node>> contractScene(std::string_view variant) {
  return platform::buildChildren(contractDesc(variant), platform::Package{});
}

Game::Game(std::string_view variant) : Game(variant, contractScene(variant)) {}

Game::Game(std::string_view variant, std::vector<std::unique_ptr<platform::Node>> scene) {
  const dressup::VariantProfile* profile = dressup::profileFor(variant);
  if (!profile) throw std::invalid_argument("no variant " + std::string(variant));
  auto game = dressup::DressUp::make(std::move(scene), *profile, services);
  if (!game) throw std::invalid_argument("scene does not fit: " + game.faults().front().line());
  root = std::move(*game);
}

// Throws on a path that is not in the scene, so a mistyped name fails the test by name, and false
// from tap means a node that exists but ran no handler.
platform::Node& Game::at(std::string_view path) const {
  platform::Node* node = root->find(path);
  if (!node) throw std::invalid_argument("no node " + std::string(path));
  return *node;
}

bool Game::tap(std::string_view path) { return platform::dispatchTap(at(path)); }

void Game::taps(std::initializer_list<std::string_view> paths) {
  for (std::string_view path : paths) tap(path);
}

void Game::queue(std::initializer_list<double> values) {
  for (double u : values) random.queue(u);
}

std::array<double, 3> Game::offsets(std::string_view path) const {
  const platform::ColorTransform& c = at(path).colorTransform();
  return {c.redOffset, c.greenOffset, c.blueOffset};
}

namespace {
// Keys are paths from the game's root even when the walk starts lower: a snapshot of `body` holds
// `body/hair`, not `hair`.
void collect(const platform::Node& root, const platform::Node& node, Snapshot& out) {
  out[platform::pathFrom(root, node)] =
      NodeState{node.visible(), node.currentFrame(), node.x(),
                node.scaleX(),  node.scaleY(),       node.colorTransform()};
  for (const auto& child : node.children()) collect(root, *child, out);
}
}  // namespace

Snapshot Game::snapshot(std::string_view below) const {
  Snapshot out;
  collect(*root, at(below), out);
  return out;
}

// Walks `after` alone: a path new there counts as changed, one that is gone is not reported. The
// map's order leaves the result sorted by path.
std::vector<std::string> changed(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> paths;
  for (const auto& [path, state] : after) {
    auto it = before.find(path);
    if (it == before.end() || !(it->second == state)) paths.push_back(path);
  }
  return paths;
}

}  // namespace dressuptest
