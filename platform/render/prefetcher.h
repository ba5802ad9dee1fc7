#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// Runs one job at a time on a thread of its own, off the redraw path. A job submitted while
// another waits replaces it: only the newest guess of what comes next is worth making.
class Prefetcher {
 public:
  Prefetcher();
  ~Prefetcher();
  Prefetcher(const Prefetcher&) = delete;
  Prefetcher& operator=(const Prefetcher&) = delete;

  void submit(std::function<void()> job);
  // Waits until no job is waiting or running (for tests and benchmarks).
  void idle();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::function<void()>> waiting_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
