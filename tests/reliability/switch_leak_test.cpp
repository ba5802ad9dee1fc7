// Twenty rounds of switches through every game, each landing on the game asked for. In the
// sanitizer build LeakSanitizer checks at exit that nothing of them leaked. The heap in use
// after each round is printed (the main arena's, where the allocator reports it) to follow the
// growth from round 1 to round 20.
#include <gtest/gtest.h>
#include <malloc.h>

#include <iostream>

#include "launcher/menu_entries.h"
#include "platform/package_loader.h"
#include "tests/support/app_rig.h"

namespace {

TEST(Switching, TwentyRoundsThroughEveryGame) {
  testsupport::AppRig app;
  std::size_t afterFirst = 0;
  for (int round = 1; round <= 20; ++round) {
    for (int n = 1; n <= 20; ++n) {
      const std::string entry =
          std::string(launcher::kMenuEntries[static_cast<std::size_t>(n - 1)]);
      app.run("tap " + entry + "\nwait\n");
      ASSERT_EQ(app.root->loader().packageName(), entry);
      ASSERT_EQ(app.root->loader().children().size(), 1u);
    }
    const std::size_t heap = mallinfo2().uordblks;
    if (round == 1) afterFirst = heap;
    if (round == 20 && afterFirst)
      std::cout << "heap in use after round 1: " << afterFirst << " bytes, after round 20: " << heap
                << " bytes\n";
  }
}

}  // namespace
