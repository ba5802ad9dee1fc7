/*
 * Gathers results while the benchmarks run and prints a table of them against fixed targets at the
 * end. The library calls ReportRuns with finished runs, which fills one shared map by benchmark
 * name, and Finalize after the last of them, which looks the names up and judges the values. Those
 * names must match the ones used at registration. A row whose main figure was filtered out or
 * failed still appears, marked as not measured.
 */
#include "bench/summary_reporter.h"

#include <cstdio>

#include "bench/sizes.h"

namespace bench {

namespace {

// The widths are minimums, so longer text is not cut but pushes the rest of its line to the right.
// The first column just fits "memory/2560x1600 growth 20..40", which has 30 characters.
void row(const std::string& figure, const std::string& value, const std::string& reference,
         const std::string& ratio, const std::string& target, const char* verdict) {
  std::printf("%-30s %12s  %-26s %9s  %-22s %s\n", figure.c_str(), value.c_str(), reference.c_str(),
              ratio.c_str(), target.c_str(), verdict);
}

// Rounds for display only, while verdicts use the unrounded value: 3.996 ms prints as "4.00 ms"
// and still meets "< 4 ms".
std::string fixed(double v, const char* unit, int digits = 2) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f %s", digits, v, unit);
  return text;
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // A failed run is not stored, so its counters may be incomplete without harm to the lookups in
    // Finalize.
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Other aggregates, such as the mean and the deviation, would overwrite the median under the
    // same name.
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    // This part of the name is the registered one, without the suffixes the library adds for
    // iterations or kind of timing.
    Figure& figure = figures_[run.run_name.function_name];
    // Once a median is in, single runs cannot replace it. Without repetitions the latest single
    // run stands.
    if (figure.median && !median) continue;
    figure.ms = run.GetAdjustedRealTime();  // every figure is registered in milliseconds
    figure.median = median;
    figure.counters.clear();
    for (const auto& [name, counter] : run.counters) figure.counters[name] = counter.value;
  }
}

// Null when nothing was stored. The pointer stays good throughout Finalize, which adds nothing to
// the map.
const SummaryReporter::Figure* SummaryReporter::find(const std::string& name) const {
  const auto found = figures_.find(name);
  return found == figures_.end() ? nullptr : &found->second;
}

void SummaryReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\nMedians of this run, each beside its reference and its target:\n\n");
  row("figure", "median", "reference (median)", "ratio", "target", "");
  const auto missing = [](const std::string& name) { row(name, "-", "", "", "", "not measured"); };
  for (const Surface& surface : kSurfaces) {
    const std::string s = surface.label();
    // The smaller surface has the stricter tap targets; the frame, switch and memory targets apply
    // to the larger one only.
    const bool small = surface.width == 1280;
    const Figure* scratch = find("scratch/" + s);
    for (const char* kind : {"swatch", "garment", "zoom", "shuffle"})
      for (const char* family : {"tap/", "first-tap/"}) {
        const std::string name = family + std::string(kind) + "/" + s;
        const Figure* tap = find(name);
        if (!tap) {
          missing(name);
          continue;
        }
        // How many times faster the tap is than drawing from scratch: 60 ms against 3 ms gives
        // 20x, which just meets the target. Without the reference the ratio is 0, so the smaller
        // surface cannot pass; the larger is judged by time alone.
        const double ratio = scratch ? scratch->ms / tap->ms : 0;
        const bool met = small ? tap->ms < 4 && ratio >= 20 : tap->ms < 8;
        row(name, fixed(tap->ms, "ms"),
            scratch ? "scratch " + fixed(scratch->ms, "ms") : "scratch -", fixed(ratio, "x", 1),
            small ? "< 4 ms, >= 20x" : "< 8 ms", verdict(met));
      }
    if (const Figure* run = find("zoom-run/" + s)) {
      const double ratio = scratch ? scratch->ms / run->ms : 0;
      const bool met = small ? run->ms < 4 && ratio >= 20 : run->ms < 8;
      row("zoom-run/" + s, fixed(run->ms, "ms"),
          scratch ? "scratch " + fixed(scratch->ms, "ms") : "scratch -", fixed(ratio, "x", 1),
          small ? "< 4 ms, >= 20x" : "< 8 ms", verdict(met));
    } else {
      missing("zoom-run/" + s);
    }
    const Figure* compose = find("compose/" + s);
    const Figure* copy = find("copy/" + s);
    // Both are needed, since the verdict is on their ratio. It is the other way round from the
    // taps, so lower is better: 8 ms beside a 2 ms copy is 4x.
    if (compose && copy) {
      const double ratio = compose->ms / copy->ms;
      row("compose/" + s, fixed(compose->ms, "ms", 3), "copy " + fixed(copy->ms, "ms", 3),
          fixed(ratio, "x", 1), small ? "(none)" : "<= 5x the copy",
          small ? "" : verdict(ratio <= 5));
    } else {
      missing("compose/" + s);
    }
    const Figure* change = find("switch/" + s);
    // Reading a file does not depend on the surface, so both sizes share this one figure. It is
    // only a reference; the verdict does without it.
    const Figure* read = find("read-package");
    if (change) {
      row("switch/" + s, fixed(change->ms, "ms"), read ? "read " + fixed(read->ms, "ms", 3) : "",
          read ? fixed(change->ms / read->ms, "x", 0) : "", small ? "(none)" : "< 100 ms",
          small ? "" : verdict(change->ms < 100));
    } else {
      missing("switch/" + s);
    }
    if (const Figure* start = find("start/process/" + s)) {
      const Figure* inside = find("start/in-process/" + s);
      row("start/process/" + s, fixed(start->ms, "ms"),
          inside ? "in-process " + fixed(inside->ms, "ms") : "", "", "< 300 ms",
          verdict(start->ms < 300));
    } else {
      missing("start/process/" + s);
    }
    if (const Figure* memory = find("memory/" + s)) {
      // at() throws on a missing counter, so the names must stay those set by memoryAfterSwitches,
      // which sets them together.
      const double peak = memory->counters.at("peak_MiB");
      const double growth = memory->counters.at("growth_MiB");
      row("memory/" + s + " peak", fixed(peak, "MiB", 1), "", "", small ? "(none)" : "< 200 MiB",
          small ? "" : verdict(peak < 200));
      row("memory/" + s + " growth 1..20", fixed(growth, "MiB", 1), "", "",
          small ? "(none)" : "< 2 MiB", small ? "" : verdict(growth < 2));
      // The same twenty games once more: nothing left to warm up, so any growth is kept memory.
      row("memory/" + s + " growth 20..40", fixed(memory->counters.at("growth2_MiB"), "MiB", 1), "",
          "", "(none)", "");
    } else {
      missing("memory/" + s);
    }
  }
  if (const Figure* idle = find("idle/10s")) {
    // Zero can be tested exactly: the value is the difference of two tick totals, which are equal
    // when no tick was charged. The scheduled time beside it shows work too short for a tick.
    const double cpu = idle->counters.at("cpu_ms");
    row("idle/10s cpu", fixed(cpu, "ms", 0),
        "scheduled " + fixed(idle->counters.at("sched_ms"), "ms", 3), "", "0", verdict(cpu == 0));
  } else {
    missing("idle/10s");
  }
  std::fflush(stdout);
}

}  // namespace bench
