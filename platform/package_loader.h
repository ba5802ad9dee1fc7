#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fault.h"
#include "platform/node.h"
#include "platform/package.h"
#include "platform/signal.h"

namespace platform {

class SoundMixer;

// Makes the root node of a loaded package from its scene: for a game, the controller with the
// scene's nodes as its children. Gives the faults instead when the package cannot be run (an
// unknown variant, a node its variant needs is missing): the load then fails with them.
using ControllerFactory = std::function<Result<std::unique_ptr<Node>>(
    const Package& package, std::vector<std::unique_ptr<Node>> children)>;

// A package's scene as the loader's worker builds it: the root's children, on no stage.
using SceneNodes = std::vector<std::unique_ptr<Node>>;

// What a completion handler is told: the loaded scene's root.
struct LoadCompletion {
  Node* root = nullptr;
};

// The package loader: itself a display node, in which the loaded package's root is shown.
// A worker thread reads, checks and decodes a package and builds its scene's nodes (off every
// stage, so nothing they do touches the shown tree); the main thread then makes the controller
// over them and runs the completion handlers. A newer load supersedes any load still
// under way. A package that fails to load leaves the loader empty and reports nothing.
class PackageLoader final : public Node {
 public:
  // `wake` is called on the worker thread when a result is ready for `deliver`.
  PackageLoader(std::string name, std::filesystem::path contentDir, ControllerFactory factory,
                SoundMixer& mixer, std::function<void()> wake = {});
  ~PackageLoader() override;

  // Starts loading the package file `fileName` (a plain file name in the content folder).
  void load(const std::string& fileName);
  // Takes the loaded package out and ends it, with its sounds stopped.
  void unload();
  // Handlers run in the order they were connected, on the completion of every load.
  template <class Owner, class F>
  [[nodiscard]] Connection onComplete(const Owner* owner, F&& handler) {
    return completed_.connect(owner, std::forward<F>(handler));
  }
  // Called on the worker with a package's scene, built and at its first frame, before it is
  // handed to the main thread: the place for expensive preparation such as pre-rasterising
  // the art its nodes show. Faults it gives refuse the package (what it found too costly to
  // show, measured on what it made); none accepts it.
  using Prepare = std::function<Faults(const SceneNodes& scene)>;
  void setPrepare(Prepare prepare);

  // Main thread: builds and reports a finished load. With `wait`, first waits for the load
  // under way (if any) to finish, but not past the load timeout: a load that takes longer is
  // abandoned and reported in lastFaults(). Returns whether a completion ran.
  bool deliver(bool wait);
  // A load taking longer than this (10 s unless set) is abandoned when waited for.
  void setLoadTimeout(std::chrono::milliseconds timeout) { loadTimeout_ = timeout; }
  // A new load never waits for an older one: the worker busy with it is left to finish on
  // its own, its result unused, and a fresh worker takes the new load, as long as no more
  // than this many abandoned workers are still running (past it, the new load waits).
  static constexpr int kMaxAbandonedWorkers = 3;

  [[nodiscard]] bool loading() const;
  // The loaded package's root, or nullptr.
  [[nodiscard]] Node* content() const { return content_; }
  // Base name and variant of the loaded package, empty when none.
  [[nodiscard]] const std::string& packageName() const { return packageName_; }
  [[nodiscard]] const std::string& variant() const { return variant_; }
  // Faults of the last failed load, for tools; the player is never told.
  [[nodiscard]] const Faults& lastFaults() const { return lastFaults_; }

 private:
  struct Outcome {
    std::uint64_t generation = 0;
    std::optional<Package> package;
    SceneNodes scene;
    Faults faults;
  };
  // What the loader and its worker threads share. A worker holds it for as long as it runs, so
  // that one abandoned in a load that takes too long can end after the loader has gone.
  struct Shared;
  struct Lane;
  static void work(std::shared_ptr<Shared> shared, std::shared_ptr<Lane> lane);
  // The worker's part of one load: read, check, decode, build and prepare.
  [[nodiscard]] static Outcome readScene(const std::filesystem::path& contentDir,
                                         std::uint64_t generation, const std::string& fileName,
                                         const Prepare& prepare);
  // Starts a worker that takes the next request; the lock on the shared state is held.
  void startLane();
  // Abandons the busy worker: its result will never be shown, and the next request goes to a
  // fresh worker at once. The lock on the shared state is held.
  void abandonLane();

  ControllerFactory factory_;
  SoundMixer& mixer_;
  Signal<const LoadCompletion&> completed_;

  Node* content_ = nullptr;
  int musicId_ = 0;
  std::string packageName_;
  std::string variant_;
  Faults lastFaults_;
  std::shared_ptr<Shared> shared_;
  std::chrono::milliseconds loadTimeout_{10000};
};

}  // namespace platform
