#pragma once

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
  // the art its nodes show.
  using Prepare = std::function<void(const SceneNodes& scene)>;
  void setPrepare(Prepare prepare);

  // Main thread: builds and reports a finished load. With `wait`, first waits for the load
  // under way (if any) to finish. Returns whether a completion ran.
  bool deliver(bool wait);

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
  void work();
  // The worker's part of one load: read, check, decode, build and prepare.
  [[nodiscard]] Outcome readScene(std::uint64_t generation, const std::string& fileName,
                                  const Prepare& prepare) const;

  std::filesystem::path contentDir_;
  ControllerFactory factory_;
  SoundMixer& mixer_;
  std::function<void()> wake_;
  Prepare prepare_;
  Signal<const LoadCompletion&> completed_;

  Node* content_ = nullptr;
  int musicId_ = 0;
  std::string packageName_;
  std::string variant_;
  Faults lastFaults_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t generation_ = 0;         // of the newest request
  std::optional<std::pair<std::uint64_t, std::string>> request_;  // waiting for the worker
  std::optional<Outcome> result_;        // finished, waiting for the main thread
  bool busy_ = false;                    // the worker is reading a package
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform
