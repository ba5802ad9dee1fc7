#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "dressup/dress_up.h"
#include "dressup/variant_profile.h"
#include "platform/node.h"
#include "platform/package.h"

namespace dressuptest {

// A scene file's root holding the nodes of the scene contract of `variant` and nothing else:
// timelines as long as the contract asks, every node visible, no tint, no art.
platform::NodeDesc contractDesc(std::string_view variant);
// The same scene built into nodes.
std::vector<std::unique_ptr<platform::Node>> contractScene(std::string_view variant);

// What a test can see of one node.
struct NodeState {
  bool visible;
  int frame;
  double x, scaleX, scaleY;
  platform::ColorTransform color;
  friend bool operator==(const NodeState&, const NodeState&) = default;
};
using Snapshot = std::map<std::string, NodeState>;  // by path below the game's root

// One game, built in memory over a contract scene (or a given one), with the headless app's
// services.
class Game {
 public:
  explicit Game(std::string_view variant = "A");
  Game(std::string_view variant, std::vector<std::unique_ptr<platform::Node>> scene);

  // A tap on the node at `path` (below the game's root); false when no handler ran.
  bool tap(std::string_view path);
  void taps(std::initializer_list<std::string_view> paths);
  // Queues exact values for the random source.
  void queue(std::initializer_list<double> values);

  [[nodiscard]] platform::Node& at(std::string_view path) const;
  [[nodiscard]] int frame(std::string_view path) const { return at(path).currentFrame(); }
  [[nodiscard]] bool visible(std::string_view path) const { return at(path).visible(); }
  // The red, green and blue offsets of a node's own colour transform.
  [[nodiscard]] std::array<double, 3> offsets(std::string_view path) const;
  [[nodiscard]] bool tinted(std::string_view path) const {
    return !at(path).colorTransform().isIdentity();
  }
  [[nodiscard]] Snapshot snapshot(std::string_view below = "") const;
  [[nodiscard]] std::uint64_t draws() const { return random.draws(); }

  app::AppServices appServices{"linux"};
  platform::SoundMixer& mixer = appServices.mixer;
  platform::SeededRandom& random = appServices.random;
  platform::Services& services = appServices.services;
  std::unique_ptr<dressup::DressUp> root;
};

// The paths whose state differs between two snapshots.
std::vector<std::string> changed(const Snapshot& before, const Snapshot& after);

// Convenient offsets.
inline std::array<double, 3> rgb(double r, double g, double b) { return {r, g, b}; }

// The paths in sorted order, for comparing sets of changed nodes.
inline std::vector<std::string> sorted(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace dressuptest
