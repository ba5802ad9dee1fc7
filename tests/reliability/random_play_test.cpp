// Random play: for every variant, thousands of random actions on the whole app (taps on any node
// of the game, shown or hidden, taps at random stage points, menu taps, taps during a load,
// activations and deactivations, shuffles with random draws), with every invariant of the game
// checked after each one. The seed is printed; DRESSUP_RANDOM_SEED=N replays a run and
// DRESSUP_RANDOM_TAPS=N sets the actions per variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>

#include "launcher/menu_entries.h"
#include "platform/package_loader.h"
#include "platform/taps.h"
#include "tests/reliability/game_invariants.h"
#include "tests/support/app_rig.h"

namespace {

using platform::Node;

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

void collect(Node& node, std::vector<Node*>& out) {
  out.push_back(&node);
  for (const auto& child : node.children()) collect(*child, out);
}

class RandomPlay {
 public:
  explicit RandomPlay(std::uint64_t seed) : rng_(seed) {
    // A new game: the doll's place and the shuffles' draws start afresh.
    newGame_ = loader().onComplete(this, [this](const platform::LoadCompletion& c) {
      history_ = {};
      history_.startX = c.root->find("body")->x();
    });
    for (int n = 1; n <= 20; ++n) {
      const std::string entry =
          std::string(launcher::kMenuEntries[static_cast<std::size_t>(n - 1)]);
      menu(entry);
      wait();
      entries_[loader().variant()].push_back(entry);
    }
  }

  [[nodiscard]] const std::map<std::string, std::vector<std::string>>& entries() const {
    return entries_;
  }

  // Plays `actions` random actions while games of `variant` are loaded; returns how many taps
  // that took in all (taps in other variants' games after a menu tap do not count).
  std::uint64_t play(const std::string& variant, std::uint64_t actions) {
    variant_ = variant;
    menu(pick(entries_.at(variant)));
    wait();
    std::uint64_t done = 0;
    while (done < actions) {
      const bool inVariant = loader().content() && loader().variant() == variant;
      step();
      if (inVariant) ++done;
      if (::testing::Test::HasFailure()) break;
    }
    return done;
  }

 private:
  platform::PackageLoader& loader() { return app_.root->loader(); }

  std::string pick(const std::vector<std::string>& from) { return from[index(from.size())]; }
  size_t index(size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(rng_); }
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

  void menu(const std::string& entry) {
    app_.run("tap " + entry + "\n");
    requested_ = entry;
  }

  void wait() {
    app_.run("wait\n");
    ASSERT_EQ(loader().children().size(), 1u) << "after wait, " << trail_;
    ASSERT_NE(loader().content(), nullptr) << trail_;
    ASSERT_EQ(loader().packageName(), requested_) << trail_;
  }

  // Values for the random source: the usual ones, and the edges of the frame and colour rules.
  double drawValue() {
    static constexpr double edges[] = {0, 0.004, 0.006, 0.25, 0.5, 0.995, 0.996, 0.9999};
    return uniform() < 0.2 ? edges[std::uniform_int_distribution<int>(0, 7)(rng_)] : uniform();
  }

  void step() {
    // Every value any handler draws is one we queued, so shuffled frames can be checked.
    while (queued_.size() < 80) {
      queued_.push_back(drawValue());
      app_.random.queue(queued_.back());
    }
    const std::uint64_t drawsBefore = app_.random.draws();
    const double r = uniform();
    Node* game = loader().content();
    if (game && r < 0.93) {
      std::vector<Node*> nodes;
      collect(*game, nodes);
      Node* target = r < 0.06 ? game->find("btns/shuffle") : nodes[index(nodes.size())];
      trail_ = "tap " + platform::pathFrom(*game, *target);
      platform::dispatchTap(*target);
    } else if (r < 0.965) {
      const double x = uniform() * 1400 - 60, y = uniform() * 900 - 50;
      trail_ = "tap-at " + std::to_string(x) + " " + std::to_string(y);
      for (const Node* hit = platform::hitTest(*app_.root, x, y); hit; hit = hit->parent())
        if (hit->parent() == app_.root &&
            std::find(launcher::kMenuEntries.begin(), launcher::kMenuEntries.end(), hit->name()) !=
                launcher::kMenuEntries.end())
          requested_ = hit->name();
      platform::tapAt(*app_.root, x, y);
    } else if (r < 0.985) {
      trail_ = r < 0.975 ? "activate" : "deactivate";
      app_.run(trail_ + "\n");
    } else {
      // A menu tap, sometimes a second one while the first still loads, then the wait.
      trail_ = "menu";
      menu(pick(entries_.at(r < 0.993 ? variant_ : pick({"A", "B", "C", "D", "E"}))));
      if (uniform() < 0.3) menu(pick(entries_.at(variant_)));
      wait();
    }
    // A menu entry hit by a tap at a point is loading: finish it, as the app would.
    if (loader().loading()) wait();
    for (std::uint64_t n = app_.random.draws() - drawsBefore; n > 0; --n) {
      history_.drew(*loader().content(), queued_.front());
      queued_.pop_front();
    }
    const std::vector<std::string> play1 = reliability::pathsNamed(*app_.root, "play1");
    ASSERT_TRUE(play1.empty()) << "after " << trail_ << ": " << play1[0];
    if (Node* now = loader().content()) {
      for (const std::string& fault : reliability::gameFaults(*now, loader().variant(), history_))
        ADD_FAILURE() << loader().packageName() << " (" << loader().variant() << ") after "
                      << trail_ << ": " << fault;
    }
  }

  testsupport::AppRig app_;
  std::mt19937_64 rng_;
  std::map<std::string, std::vector<std::string>> entries_;
  std::string variant_;
  std::string requested_;
  std::string trail_;
  std::deque<double> queued_;
  reliability::GameHistory history_;
  platform::Connection newGame_;  // last: it goes before what its handler touches
};

TEST(RandomPlay, EveryInvariantHoldsAfterEveryTapInEveryVariant) {
  const std::uint64_t seed = envNumber("DRESSUP_RANDOM_SEED", std::random_device{}());
  const std::uint64_t actions = envNumber("DRESSUP_RANDOM_TAPS", 5000);
  std::cout << "random-play seed " << seed << " (replay: DRESSUP_RANDOM_SEED=" << seed << ")\n";
  RecordProperty("seed", std::to_string(seed));
  RandomPlay play(seed);
  ASSERT_EQ(play.entries().size(), 5u) << "the test packages cover the five variants";
  for (const std::string variant : {"A", "B", "C", "D", "E"}) {
    const std::uint64_t taps = play.play(variant, actions);
    std::cout << "random-play variant " << variant << ": " << taps << " taps\n";
    if (HasFailure()) break;
  }
}

}  // namespace
