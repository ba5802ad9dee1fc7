// The web build's malloc, free, calloc and realloc (platform/web/thread_cache.cpp): blocks that
// a thread cached come back dirty and of any class size, so sizes, contents and zeroing are
// checked at the edges of the classes, and blocks that move between threads stay whole.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Sizes on and beside the edges of the size classes (16-byte steps to 256, powers of two to
// 32 KiB) and past the largest.
const std::size_t kSizes[] = {0,   1,   15,  16,   17,   31,    32,    255,   256,    257,
                              511, 512, 513, 1023, 4096, 32767, 32768, 32769, 100000, 1 << 20};

void fill(void* block, std::size_t size, unsigned char seed) {
  auto* bytes = static_cast<unsigned char*>(block);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7);
}

bool holds(const void* block, std::size_t size, unsigned char seed) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  for (std::size_t i = 0; i < size; ++i)
    if (bytes[i] != static_cast<unsigned char>(seed + i * 7)) return false;
  return true;
}

TEST(ThreadCache, BlocksHoldTheirSizeAndCallocZeroesReusedOnes) {
  for (std::size_t size : kSizes) {
    SCOPED_TRACE(size);
    // Dirty blocks of every size go back to the cache first.
    std::vector<void*> dirty;
    for (int k = 0; k < 4; ++k) {
      void* block = std::malloc(size + 1);
      ASSERT_NE(block, nullptr);
      std::memset(block, 0xAB, size + 1);
      dirty.push_back(block);
    }
    for (void* block : dirty) std::free(block);
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(malloc_usable_size(block), size);
    fill(block, size, 3);
    EXPECT_TRUE(holds(block, size, 3));
    auto* zeroed = static_cast<unsigned char*>(std::calloc(size + 1, 1));
    ASSERT_NE(zeroed, nullptr);
    for (std::size_t i = 0; i <= size; ++i) ASSERT_EQ(zeroed[i], 0) << "byte " << i;
    std::free(zeroed);
    std::free(block);
  }
  EXPECT_EQ(std::calloc(SIZE_MAX / 2, 4), nullptr);
}

TEST(ThreadCache, ReallocKeepsTheBytesAcrossClasses) {
  const std::size_t steps[] = {1, 17, 300, 40000, 600, 20, 5000, 33000, 32768, 8};
  void* block = std::realloc(nullptr, 1);
  fill(block, 1, 9);
  std::size_t size = 1;
  for (std::size_t next : steps) {
    SCOPED_TRACE(next);
    block = std::realloc(block, next);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(malloc_usable_size(block), next);
    EXPECT_TRUE(holds(block, std::min(size, next), 9));
    fill(block, next, 9);
    size = next;
  }
  std::free(block);
}

// A large block freed is not kept for small requests: a 32 KiB request after it gets a block of
// about its own size, whether the library splits the freed block or not. (On a thread of its
// own, whose cache has room.)
TEST(ThreadCache, LargeBlocksAreNotKeptForSmallRequests) {
  std::thread([] {
    for (std::size_t large : {std::size_t{100000}, std::size_t{1} << 20, std::size_t{8} << 20}) {
      void* volatile freed = std::malloc(large);  // volatile: the pair is not optimised away
      ASSERT_NE(freed, nullptr);
      std::free(freed);
      void* small = std::malloc(32768);
      ASSERT_NE(small, nullptr);
      EXPECT_LT(malloc_usable_size(small), 2 * 32768u) << "after freeing " << large;
      std::free(small);
    }
  }).join();
}

// Threads allocate at once, free some of their own and hand the rest to the next thread, which
// frees them after its own have ended: every block keeps its bytes until it is freed.
TEST(ThreadCache, BlocksMovingBetweenThreadsStayWhole) {
  constexpr int kThreads = 4, kRounds = 4000;
  struct Handed {
    void* block;
    std::size_t size;
    unsigned char seed;
  };
  std::vector<std::vector<Handed>> handed(kThreads);
  std::vector<int> faults(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::uint32_t random = 12345u + static_cast<std::uint32_t>(t);
      std::vector<Handed> live;
      for (int round = 0; round < kRounds; ++round) {
        random = random * 1664525u + 1013904223u;
        const std::size_t size = (random >> 8) % (round % 16 == 0 ? 40000 : 600);
        const auto seed = static_cast<unsigned char>(random >> 24);
        void* block = std::malloc(size);
        if (!block) {
          ++faults[t];
          continue;
        }
        fill(block, size, seed);
        live.push_back({block, size, seed});
        if (live.size() > 64) {
          const Handed old = live[random % live.size()];
          std::erase_if(live, [&](const Handed& h) { return h.block == old.block; });
          if (!holds(old.block, old.size, old.seed)) ++faults[t];
          if (round % 2 == 0)
            std::free(old.block);
          else
            handed[t].push_back(old);
        }
      }
      for (const Handed& h : live) {
        if (!holds(h.block, h.size, h.seed)) ++faults[t];
        std::free(h.block);
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(faults[t], 0) << "thread " << t;
    for (const Handed& h : handed[(t + 1) % kThreads]) {
      EXPECT_TRUE(holds(h.block, h.size, h.seed));
      std::free(h.block);
    }
  }
}

}  // namespace
