// Figure 3: a menu tap to the new game fully drawn, beside reading the package file's bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bench/headless_app.h"
#include "bench/sizes.h"

namespace bench {

namespace {

// Must not exceed the number of menu entries, or gameEntry throws.
constexpr int kGames = 20;

// Through all twenty games in turn.
void gameSwitch(benchmark::State& state, Surface surface) {
  // Built outside the loop, so loading and drawing the start-up game are not timed.
  HeadlessApp app(surface.width, surface.height);
  int game = 1;
  for (auto _ : state) {
    // Runs from 1 to 20 and round again: 1 gives 2, and 20 gives 20 % 20 + 1 = 1. The first switch
    // is therefore to game 2.
    game = game % kGames + 1;
    app.switchTo(game);
  }
}

void readPackage(benchmark::State& state) {
  int game = 1;
  std::size_t bytes = 0;
  for (auto _ : state) {
    game = game % kGames + 1;
    // Same order of games as in gameSwitch. A file that cannot be opened reads as empty and raises
    // no error.
    std::ifstream in(contentDir() / (gameEntry(game) + ".dress"), std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bytes += data.size();
    benchmark::DoNotOptimize(data.data());
  }
  // The mean size per read, since the files differ in length.
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

}  // namespace

// Time, not a count, ends these runs, so how many games a run gets through depends on its speed.
void registerSwitchFigures() {
  for (const Surface& surface : kSurfaces)
    benchmark::RegisterBenchmark(("switch/" + surface.label()).c_str(), gameSwitch, surface)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
  benchmark::RegisterBenchmark("read-package", readPackage)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.3);
}

}  // namespace bench
