#include "platform/render/prefetcher.h"

namespace platform {

Prefetcher::Prefetcher() : thread_([this](std::stop_token stop) { run(stop); }) {}

Prefetcher::~Prefetcher() {
  thread_.request_stop();
  changed_.notify_all();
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

void Prefetcher::run(std::stop_token stop) {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait(lock, stop, [this] { return waiting_.has_value(); })) return;
      job = std::move(*waiting_);
      waiting_.reset();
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
