#include "platform/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// One parallelFor call: workers join it until its jobs are all handed out.
struct Batch {
  const std::function<void(std::size_t)>* job = nullptr;
  std::size_t count = 0;
  std::atomic<std::size_t> next{0};
  unsigned helpersWanted = 0;
  unsigned helpers = 0;  // workers in it now (guarded by the pool's mutex)
};

class WorkerPool {
 public:
  // Never destroyed: a draw during static destruction still finds its workers, and the
  // threads, parked on a condition variable, end with the process.
  static WorkerPool& shared() {
    static WorkerPool* pool = new WorkerPool(defaultWorkers());
    return *pool;
  }

  [[nodiscard]] unsigned workers() const { return static_cast<unsigned>(threads_.size()); }

  void run(Batch& batch) {
    if (batch.helpersWanted > 0) {
      {
        std::lock_guard lock(mutex_);
        batches_.push_back(&batch);
      }
      // Wake only as many workers as may join: the rest sleep on instead of queueing for the
      // lock the caller and its helpers need.
      for (unsigned k = 0; k < batch.helpersWanted; ++k) work_.notify_one();
    }
    for (std::size_t i; (i = batch.next.fetch_add(1)) < batch.count;) (*batch.job)(i);
    if (batch.helpersWanted > 0) {
      std::unique_lock lock(mutex_);
      std::erase(batches_, &batch);
      // Every job was handed out; those the workers took are done when they have all left.
      finished_.wait(lock, [&] { return batch.helpers == 0; });
    }
  }

 private:
  // One thread for each core this process may run on (its affinity, which a container or
  // `taskset` narrows, not the machine's count), the caller's among them, at most eight.
  static unsigned defaultWorkers() {
    unsigned cores = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
      cores = static_cast<unsigned>(CPU_COUNT(&allowed));
    return std::clamp(cores, 1u, 8u) - 1;
  }

  explicit WorkerPool(unsigned count) {
    threads_.reserve(count);
    for (unsigned t = 0; t < count; ++t) threads_.emplace_back([this] { work(); });
    for (std::thread& thread : threads_) thread.detach();
  }

  Batch* open() {
    for (Batch* batch : batches_)
      if (batch->helpers < batch->helpersWanted && batch->next.load() < batch->count) return batch;
    return nullptr;
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      Batch* batch = nullptr;
      work_.wait(lock, [&] { return (batch = open()) != nullptr; });
      ++batch->helpers;
      lock.unlock();
      for (std::size_t i; (i = batch->next.fetch_add(1)) < batch->count;) (*batch->job)(i);
      lock.lock();
      if (--batch->helpers == 0) finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable finished_;
  std::deque<Batch*> batches_;
  std::vector<std::thread> threads_;
};

}  // namespace

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job,
                 unsigned maxThreads) {
  if (count == 0) return;
  WorkerPool& pool = WorkerPool::shared();
  Batch batch;
  batch.job = &job;
  batch.count = count;
  const std::size_t threads =
      std::min<std::size_t>({count, pool.workers() + 1u, std::max(1u, maxThreads)});
  batch.helpersWanted = static_cast<unsigned>(threads - 1);
  pool.run(batch);
}

}  // namespace platform
