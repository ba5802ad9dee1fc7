// Figure 1: a tap to its redrawn frame, beside drawing the same scene from its SVG art with
// nothing cached.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/headless_app.h"
#include "bench/sizes.h"
#include "platform/feedback/tap_feedback.h"
#include "platform/node.h"

namespace bench {

namespace {

// Taps that open the right panel first, then the taps measured, in turn.
struct TapKind {
  std::string name;
  std::vector<std::string> setup;
  std::vector<std::string> cycle;
};

std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> paths;
  for (int k = 1; k <= count; ++k) paths.push_back(prefix + std::to_string(k));
  return paths;
}

std::vector<TapKind> tapKinds() {
  return {
      // With the hair panel open a swatch tints the hair: every swatch of the palette in turn.
      {"swatch", {"game/btns/hair_1"}, numbered("game/brder/c_", 48)},
      // Every dress in turn.
      {"garment", {"game/btns/dress_3"}, numbered("game/brder/dress_3_", 6)},
      // One step in, one step out.
      {"zoom", {}, {"game/btns/plus", "game/btns/minus"}},
      {"shuffle", {}, {"game/btns/shuffle"}},
  };
}

double damagedShare(const platform::Compositor& compositor) {
  std::int64_t area = 0;
  for (const platform::PixelRect& r : compositor.lastDamage()) area += r.area();
  return static_cast<double>(area) / static_cast<double>(compositor.fit().surface.area());
}

// Taps in turn on a running app: what a child sees tap after tap (a tint, garment or scale met
// before comes from the cache).
void tapRepeated(benchmark::State& state, Surface surface, const TapKind& kind) {
  HeadlessApp app(surface.width, surface.height);
  for (const std::string& path : kind.setup) app.tap(path);
  app.draw();
  std::size_t next = 0;
  double damaged = 0;
  for (auto _ : state) {
    app.tap(kind.cycle[next++ % kind.cycle.size()]);
    app.draw();
    damaged += damagedShare(app.compositor);
  }
  state.counters["redrawn"] = benchmark::Counter(damaged / static_cast<double>(state.iterations()));
}

// The first tap of its kind on a freshly started game: the tint, garment or scale is new.
void tapFirst(benchmark::State& state, Surface surface, const TapKind& kind) {
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<HeadlessApp>(surface.width, surface.height);
    for (const std::string& path : kind.setup) app->tap(path);
    app->draw();
    app->compositor.settle();  // a child's first tap comes well after the game shows
    state.ResumeTiming();
    app->tap(kind.cycle.front());
    app->draw();
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}

// Zooming in step after step from the start: every step is a scale not drawn before (the first
// one is first-tap/zoom). Between two taps, which a child's finger makes far apart, the sprites
// of the step after are made ahead; the pause waits for them.
void zoomRun(benchmark::State& state, Surface surface) {
  constexpr int kSteps = 30;  // from scale 1 to just above 4
  std::unique_ptr<HeadlessApp> app;
  int step = kSteps;
  for (auto _ : state) {
    state.PauseTiming();
    if (step == kSteps) {
      app = std::make_unique<HeadlessApp>(surface.width, surface.height);
      app->draw();
      app->tap("game/btns/plus");
      app->draw();
      step = 1;
    }
    app->compositor.settle();
    state.ResumeTiming();
    app->tap("game/btns/plus");
    app->draw();
    ++step;
  }
}

// The stage point in the middle of what `node` draws.
platform::Compositor::Point middleOf(const platform::Node& node) {
  double x = 0, y = 0, sx = 1, sy = 1;
  std::vector<const platform::Node*> chain;
  for (const platform::Node* n = &node; n; n = n->parent()) chain.push_back(n);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    x += sx * (*it)->x();
    y += sy * (*it)->y();
    sx *= (*it)->scaleX();
    sy *= (*it)->scaleY();
  }
  const platform::Box& b = node.art()->bounds();
  return {x + sx * (b.x + b.width / 2), y + sy * (b.y + b.height / 2)};
}

// The window's answer to a garment tap: the option dips and the dress sparkles. Each iteration
// is one frame of that feedback, drawn 1/60 s after the one before; a new tap follows the last
// frame. What a frame of the feedback costs the window beside the tap's own redraw.
void feedbackFrames(benchmark::State& state, Surface surface) {
  HeadlessApp app(surface.width, surface.height);
  app.tap("game/btns/dress_3");
  app.draw();
  std::vector<platform::Compositor::Point> options;
  for (const std::string& path : numbered("game/brder/dress_3_", 6))
    options.push_back(middleOf(app.node(path)));
  platform::TapFeedback feedback;
  double now = 0;
  std::size_t next = 0;
  double frames = 0, taps = 0;
  for (auto _ : state) {
    if (!feedback.nextFrameIn(now)) {
      state.PauseTiming();
      const platform::Compositor::Point at = options[next++ % options.size()];
      if (!platform::tapWithFeedback(app.root, at.x, at.y, feedback, now))
        state.SkipWithError("the option took no tap");
      const platform::EffectFrame first = feedback.frameAt(now);
      app.compositor.draw(app.root, nullptr, &first);  // the tap's own frame, not counted
      ++taps;
      state.ResumeTiming();
    }
    now += platform::TapFeedback::kFrameMs;
    const platform::EffectFrame frame = feedback.frameAt(now);
    app.compositor.draw(app.root, nullptr, &frame);
    ++frames;
  }
  state.counters["frames_per_tap"] = benchmark::Counter(frames / std::max(1.0, taps));
}

// The reference: the whole start-up scene rasterised from its SVG art and composed, by a
// compositor with an empty cache.
void fromScratch(benchmark::State& state, Surface surface) {
  HeadlessApp app(surface.width, surface.height);
  for (auto _ : state) {
    platform::Compositor fresh(surface.width, surface.height);
    fresh.draw(app.root);
    benchmark::DoNotOptimize(fresh.frame().pixels.data());
  }
}

}  // namespace

void registerTapFigures() {
  for (const Surface& surface : kSurfaces) {
    for (const TapKind& kind : tapKinds()) {
      benchmark::RegisterBenchmark(("tap/" + kind.name + "/" + surface.label()).c_str(),
                                   tapRepeated, surface, kind)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.3);
      benchmark::RegisterBenchmark(("first-tap/" + kind.name + "/" + surface.label()).c_str(),
                                   tapFirst, surface, kind)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(8);
    }
    benchmark::RegisterBenchmark(("feedback-frame/" + surface.label()).c_str(), feedbackFrames,
                                 surface)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
    benchmark::RegisterBenchmark(("zoom-run/" + surface.label()).c_str(), zoomRun, surface)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(29);
    benchmark::RegisterBenchmark(("scratch/" + surface.label()).c_str(), fromScratch, surface)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
  }
}

}  // namespace bench
