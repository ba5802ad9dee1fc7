#include "bench/probes.h"

#include <cstdio>
#include <string>

#include "app/app_setup.h"
#include "bench/child_process.h"
#include "bench/headless_app.h"

namespace bench {

namespace {

constexpr int kSwitches = 20;

}  // namespace

int runProbe(int argc, char** argv) {
  int width = 0, height = 0;
  if (argc < 4 || !app::parseSurfaceSize(argv[3], width, height)) {
    std::fprintf(stderr, "usage: bench --probe start|memory WxH [--content DIR]\n");
    return 2;
  }
  if (argc >= 6 && std::string(argv[4]) == "--content") setContentDir(argv[5]);
  const std::string probe = argv[2];
  if (probe == "start") {
    // Reports as soon as the first full frame is drawn; tearing down is not start-up.
    HeadlessApp app(width, height);
    std::printf("ready\n");
    std::fflush(stdout);
    return 0;
  }
  if (probe == "memory") {
    HeadlessApp app(width, height);
    MemoryReport report;
    for (int n = 1; n <= 2 * kSwitches; ++n) {
      app.switchTo(n % kSwitches + 1);  // swf2f ... swf20f, then swf1f again, twice over
      // What the app does in the background once a new game shows (the heap handed back) is
      // part of the game at rest.
      app.compositor.settle();
      if (n == 1) report.firstKiB = statusKiB("VmRSS");
      if (n == kSwitches) {
        report.lastKiB = statusKiB("VmRSS");
        report.peakKiB = statusKiB("VmHWM");
        report.cacheKiB = static_cast<long>(app.compositor.cachedBytes() / 1024);
      }
    }
    report.secondRoundKiB = statusKiB("VmRSS");
    std::printf("%ld %ld %ld %ld %ld\n", report.peakKiB, report.firstKiB, report.lastKiB,
                report.secondRoundKiB, report.cacheKiB);
    return 0;
  }
  std::fprintf(stderr, "unknown probe %s\n", probe.c_str());
  return 2;
}

}  // namespace bench
