// Figures 4 to 6, each measured in a process of its own: cold start to the first full frame,
// memory after twenty game switches, and the windowed app's CPU use while idle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/app_setup.h"
#include "bench/child_process.h"
#include "bench/headless_app.h"
#include "bench/probes.h"
#include "bench/sizes.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The probes run this same program again, so its file must be called "bench".
std::string self() { return (app::executableDir() / "bench").string(); }

// The order is fixed: runProbe takes the probe from argv[2], the size from argv[3] and looks for
// --content only at argv[4]. Passing the directory makes the child measure the same packages as
// this process.
std::vector<std::string> probeArgs(const char* probe, Surface surface) {
  return {self(), "--probe", probe, surface.label(), "--content", contentDir().string()};
}

// Process start (spawn) to the child's first full frame drawn.
void startProcess(benchmark::State& state, Surface surface) {
  for (auto _ : state) {
    const auto begin = Clock::now();
    ChildProcess child(probeArgs("start", surface));
    const auto line = child.readLine(10s);
    // Taken before the child is waited for, so its teardown is not counted.
    const auto end = Clock::now();
    if (!line || *line != "ready") {
      state.SkipWithError("the start probe drew no frame");
      break;
    }
    // In seconds, as manual timing expects; the report turns it into milliseconds.
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    child.wait();
  }
}

// Everything constructed and the first frame drawn, in this process (no exec, no linking).
void startInProcess(benchmark::State& state, Surface surface) {
  for (auto _ : state) {
    auto app = std::make_unique<HeadlessApp>(surface.width, surface.height);
    benchmark::DoNotOptimize(app->compositor.frame().pixels.data());
    // Only the destruction is left out; building the app and its first draw are the figure.
    state.PauseTiming();
    app.reset();  // torn down outside the timing
    state.ResumeTiming();
  }
}

void memoryAfterSwitches(benchmark::State& state, Surface surface) {
  for (auto _ : state) {
    ChildProcess child(probeArgs("memory", surface));
    const auto line = child.readLine(120s);
    child.wait();
    MemoryReport report;
    // The fields must be read in the order in which runProbe prints them: peak, first, twentieth,
    // fortieth, cache. A line with fewer than five numbers counts as no report.
    if (!line || !(std::istringstream(*line) >> report.peakKiB >> report.firstKiB >>
                   report.lastKiB >> report.secondRoundKiB >> report.cacheKiB)) {
      state.SkipWithError("the memory probe reported nothing");
      break;
    }
    // A nominal second, since manual timing needs some value. The results are the counters, turned
    // from KiB to MiB: a peak of 204800 becomes 200.
    state.SetIterationTime(1);
    state.counters["peak_MiB"] = static_cast<double>(report.peakKiB) / 1024;
    state.counters["rss1_MiB"] = static_cast<double>(report.firstKiB) / 1024;
    state.counters["rss20_MiB"] = static_cast<double>(report.lastKiB) / 1024;
    state.counters["growth_MiB"] = static_cast<double>(report.lastKiB - report.firstKiB) / 1024;
    state.counters["growth2_MiB"] =
        static_cast<double>(report.secondRoundKiB - report.lastKiB) / 1024;
    state.counters["cache_MiB"] = static_cast<double>(report.cacheKiB) / 1024;
  }
}

// A display number nobody uses.
int freeDisplay() {
  // A display counts as taken when either its lock file or its socket exists. With 91 to 399 all
  // taken the result is -1.
  for (int n = 91; n < 400; ++n)
    if (!std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
        !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
      return n;
  return -1;
}

// Waits until `pid` has used no CPU for `quiet` on end (its first frame is up), at most `limit`.
bool settle(pid_t pid, std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  auto last = cpuUse(pid);
  auto since = Clock::now();
  while (Clock::now() < end) {
    std::this_thread::sleep_for(50ms);
    const auto now = cpuUse(pid);
    // No reading means that the process can no longer be observed, so waiting on would prove
    // nothing.
    if (!now || !last) return false;
    // The finer count is used because clock ticks can miss a short burst of work. It is tested for
    // any difference, not just growth: it sums live threads only, so it can fall when one ends.
    // With a quiet time of 1000 ms and a sample about every 50 ms, some twenty equal samples in a
    // row are needed.
    if (now->scheduledMs != last->scheduledMs) {
      last = now;
      since = Clock::now();
    } else if (Clock::now() - since >= quiet) {
      return true;
    }
  }
  return false;
}

void idleWindow(benchmark::State& state) {
#ifdef DRESSUP_WINDOW_APP
  for (auto _ : state) {
    const std::string number = std::to_string(freeDisplay());
    const std::string display = std::string(":") + number;
    // Declared before the window, so that when a break leaves the loop the window is destroyed
    // first, while its display still exists.
    ChildProcess server(
        {"/usr/bin/Xvfb", display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {}, true);
    const std::string socket = std::string("/tmp/.X11-unix/X") + number;
    // The socket shows that the server is ready to take clients. The wait is at most about 5 s
    // (100 times 50 ms), then the loop goes on regardless.
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
      std::this_thread::sleep_for(50ms);
    ChildProcess window({DRESSUP_WINDOW_APP, "--content", contentDir().string()},
                        {std::string("DISPLAY=") + display});
    // Both tests are needed: a process that has ended uses no CPU either and could pass for a
    // settled one.
    if (!settle(window.pid(), 1000ms, 20s) || !window.running()) {
      state.SkipWithError("the windowed app did not start and settle");
      break;
    }
    // Both readings are totals since the process started, so only their difference belongs to the
    // ten idle seconds. Start-up work is kept out by settling first.
    const auto before = cpuUse(window.pid());
    std::this_thread::sleep_for(10s);
    const auto after = cpuUse(window.pid());
    if (!before || !after || !window.running()) {
      state.SkipWithError("the windowed app ended while idle");
      break;
    }
    // Nominal, equal to the sleep above; the figure lies in the two counters.
    state.SetIterationTime(10);
    state.counters["cpu_ms"] = after->userSystemMs - before->userSystemMs;
    state.counters["sched_ms"] = after->scheduledMs - before->scheduledMs;
    // The window goes first, so that it does not lose its display while it still runs.
    window.stop();
    server.stop();
  }
#else
  state.SkipWithError("the windowed app is not built");
#endif
}

}  // namespace

// SummaryReporter finds its figures by these exact names; one renamed here alone would show there
// as not measured. Manual timing goes with the functions that call SetIterationTime, real time
// with the one that lets the library measure.
void registerProcessFigures() {
  for (const Surface& surface : kSurfaces) {
    benchmark::RegisterBenchmark(("start/process/" + surface.label()).c_str(), startProcess,
                                 surface)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark(("start/in-process/" + surface.label()).c_str(), startInProcess,
                                 surface)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  }
  for (const Surface& surface : kSurfaces)
    benchmark::RegisterBenchmark(("memory/" + surface.label()).c_str(), memoryAfterSwitches,
                                 surface)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  // Three repetitions make the library report a median as well, which the summary then prefers to
  // the single runs.
  benchmark::RegisterBenchmark("idle/10s", idleWindow)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(3);
}

}  // namespace bench
