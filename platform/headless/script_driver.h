#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/dump_json.h"

namespace platform {

class AppNotices;
class Node;
class PackageLoader;
class RecordingMixer;
class SeededRandom;
class StandInAdverts;

// The node at a driver path: a `/`-separated list of child names from `root`, where `game` at
// the start stands for the loaded game's root. Nullptr when there is none.
Node* findDriverPath(Node& root, const PackageLoader& loader, std::string_view path);

// What the script driver drives: the app's root, its game loader and its services.
struct ScriptTarget {
  Node& root;
  PackageLoader& loader;
  SeededRandom& random;
  AppNotices& notices;
  const RecordingMixer& mixer;
  const StandInAdverts& adverts;
  std::string os;
  // Writes the current picture to a PNG file; returns false on failure.
  std::function<bool(const std::string& file)> screenshot;
};

// Runs driver commands, one a line: tap, tap-at, random, seed, activate, deactivate, wait,
// dump, screenshot, quit. Faults go to `err` as "error: ..." and make the exit status 1.
class ScriptDriver {
 public:
  ScriptDriver(ScriptTarget target, std::ostream& out, std::ostream& err);

  // Runs one line. Returns false on `quit`.
  bool runLine(std::string_view line);
  // Runs every line of `in` until its end or `quit`; returns the exit status. A line longer
  // than kMaxLine is a fault that ends the script (an endless stream of zeros has no line end).
  int run(std::istream& in);
  static constexpr std::size_t kMaxLine = 65536;
  [[nodiscard]] int status() const { return failed_ ? 1 : 0; }

  // The node at a driver path ("game/..." starts at the loaded game's root), or nullptr.
  [[nodiscard]] Node* resolve(std::string_view path) const;
  // What `dump` with no path prints: the services' state and the whole tree.
  [[nodiscard]] DumpJson appJson() const;

 private:
  using Args = std::span<const std::string>;
  struct Command;
  static std::span<const Command> commands();

  void fault(const std::string& message);
  bool readLine(std::istream& in, std::string& line);
  void tap(Args args);
  void tapAt(Args args);
  void random(Args args);
  void seed(Args args);
  void activate(Args args);
  void deactivate(Args args);
  void wait(Args args);
  void dump(Args args);
  void screenshot(Args args);

  ScriptTarget target_;
  std::ostream& out_;
  std::ostream& err_;
  bool failed_ = false;
  std::uint64_t lines_ = 0;  // read so far
};

}  // namespace platform
