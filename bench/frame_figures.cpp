// Figure 2: composing a whole frame of a game at start from warm sprites, beside one plain copy
// of a frame of the same size (the memory-bandwidth floor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/headless_app.h"
#include "bench/sizes.h"

namespace bench {

namespace {

void fullCompose(benchmark::State& state, Surface surface) {
  HeadlessApp app(surface.width, surface.height);
  for (auto _ : state) {
    app.compositor.invalidate();
    app.draw();
    benchmark::DoNotOptimize(app.compositor.frame().pixels.data());
  }
}

void frameCopy(benchmark::State& state, Surface surface) {
  const std::size_t bytes = static_cast<std::size_t>(surface.width) * surface.height * 4;
  std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

void registerFrameFigures() {
  for (const Surface& surface : kSurfaces) {
    benchmark::RegisterBenchmark(("compose/" + surface.label()).c_str(), fullCompose, surface)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
    benchmark::RegisterBenchmark(("copy/" + surface.label()).c_str(), frameCopy, surface)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
  }
}

}  // namespace bench
