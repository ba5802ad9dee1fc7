#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

// The console report, then one table that sets each figure's median beside its reference and
// its target, with whether this run met it.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Figure {
    double ms = 0;
    std::map<std::string, double> counters;
    bool median = false;  // from the median over repetitions (else a single run)
  };
  const Figure* find(const std::string& name) const;
  std::map<std::string, Figure> figures_;
};

}  // namespace bench
