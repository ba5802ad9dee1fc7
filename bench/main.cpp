// The benchmarks of the whole app. `bench [--content DIR] [benchmark flags]`; see README.md.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/headless_app.h"
#include "bench/probes.h"
#include "bench/sizes.h"
#include "bench/summary_reporter.h"

int main(int argc, char** argv) {
  // Handled before the library sees the arguments, and only as the first one. The parent process
  // reads the probe's standard output, so no report may be mixed into it.
  if (argc > 1 && std::strcmp(argv[1], "--probe") == 0) return bench::runProbe(argc, argv);
  std::vector<char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    // The library would reject --content as unknown, so it and its value are taken out here.
    // Without a value it is passed on, and the program ends with status 2.
    if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc)
      bench::setContentDir(argv[++i]);
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  benchmark::AddCustomContext("content", bench::contentDir().string());
  bench::registerTapFigures();
  bench::registerFrameFigures();
  bench::registerSwitchFigures();
  // Registered last, so these figures also run last by default.
  bench::registerProcessFigures();
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
