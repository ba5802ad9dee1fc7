// Twenty rounds of switches through every game, each landing on the game asked for. In the
// sanitizer build LeakSanitizer checks at exit that nothing of them leaked. The heap in use
// (the main arena's, where the allocator reports it) is printed after rounds 1, 10 and 20, and
// the growth over the warm rounds 10 to 20 has a bound: it measures about 0.2 MiB here, while a
// game left behind at every switch would add several MiB.
#include <gtest/gtest.h>
#include <malloc.h>

#include <iostream>

#include "launcher/menu_entries.h"
#include "platform/package_loader.h"
#include "tests/support/app_rig.h"

namespace {

TEST(Switching, TwentyRoundsThroughEveryGame) {
  testsupport::AppRig app;
  std::size_t heap[21] = {};
  for (int round = 1; round <= 20; ++round) {
    for (int n = 1; n <= 20; ++n) {
      const std::string entry =
          std::string(launcher::kMenuEntries[static_cast<std::size_t>(n - 1)]);
      app.run("tap " + entry + "\nwait\n");
      ASSERT_EQ(app.root->loader().packageName(), entry);
      ASSERT_EQ(app.root->loader().children().size(), 1u);
    }
    heap[round] = mallinfo2().uordblks;
  }
  if (heap[1] == 0) return;  // an allocator that does not report (the sanitizer builds)
  std::cout << "heap in use after round 1: " << heap[1] << " bytes, after round 10: " << heap[10]
            << " bytes, after round 20: " << heap[20] << " bytes\n";
  constexpr std::size_t kMaxWarmGrowth = 1 << 20;
  EXPECT_LE(heap[20], heap[10] + kMaxWarmGrowth) << "the heap grew over ten warm rounds";
}

}  // namespace
