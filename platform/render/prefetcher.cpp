/*
 * A single worker thread takes jobs from a one-place slot; one mutex guards the slot and both
 * flags, and one condition variable wakes the worker and idle() callers alike.
 */
#include "platform/render/prefetcher.h"

namespace platform {

Prefetcher::Prefetcher() : thread_([this] { run(); }) {}

Prefetcher::~Prefetcher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void Prefetcher::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
  }
  changed_.notify_all();
}

void Prefetcher::idle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

void Prefetcher::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
      // Tested before the slot is emptied, so stopping drops a waiting job, while one already
      // running finishes before join() returns.
      if (stopping_) return;
      job = std::move(*waiting_);
      waiting_.reset();
      // Set under the same lock that empties the slot, or idle() could return between the two.
      running_ = true;
    }
    job();
    {
      std::lock_guard lock(mutex_);
      running_ = false;
    }
    changed_.notify_all();
  }
}

}  // namespace platform
