#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using platform::parallelFor;

// Every job runs exactly once, whatever the count, the thread limit and how many callers share
// the workers at once, and also when a job runs a parallelFor of its own.
TEST(ParallelFor, RunsEveryJobOnceForConcurrentAndNestedCallers) {
  constexpr int kCallers = 6;
  constexpr std::size_t kOuter = 40, kInner = 25;
  std::vector<std::atomic<int>> runs(kCallers * kOuter * kInner);
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c)
    callers.emplace_back([&, c] {
      parallelFor(
          kOuter,
          [&](std::size_t i) {
            parallelFor(kInner,
                        [&](std::size_t j) { runs[(c * kOuter + i) * kInner + j].fetch_add(1); });
          },
          static_cast<unsigned>(c + 1));  // 1 runs everything on the caller's thread
    });
  for (std::thread& t : callers) t.join();
  for (std::size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k].load(), 1) << "job " << k;

  int none = 0;
  parallelFor(0, [&](std::size_t) { ++none; });
  EXPECT_EQ(none, 0);
}

// The caller returns only once every job is finished, including those on other threads.
TEST(ParallelFor, ReturnsAfterTheLastJobEnds) {
  std::atomic<int> finished{0};
  for (int round = 0; round < 50; ++round) {
    finished = 0;
    parallelFor(16, [&](std::size_t i) {
      if (i % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      finished.fetch_add(1);
    });
    ASSERT_EQ(finished.load(), 16) << "round " << round;
  }
}

}  // namespace
