#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A program started by the benchmark, with its standard output on a pipe. The destructor ends
// it (by its process id) if it still runs.
class ChildProcess {
 public:
  // `env` entries ("NAME=value") are added to this process's environment.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               bool quiet = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }
  // The next line of its output, or nothing once it closed its output or `timeout` passed.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);
  [[nodiscard]] bool running();
  // Waits for it to end; its exit status, or -1 when a signal ended it.
  int wait();
  void stop();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffered_;
  bool ended_ = false;
};

// CPU time a process has used so far, from its own accounting.
struct CpuUse {
  double userSystemMs = 0;  // utime + stime of /proc/PID/stat (clock ticks)
  double scheduledMs = 0;   // run time of its live threads (/proc/PID/task/*/schedstat), finer
};
[[nodiscard]] std::optional<CpuUse> cpuUse(pid_t pid);

// Fields of /proc/self/status in KiB ("VmHWM", "VmRSS").
[[nodiscard]] long statusKiB(const char* field);

}  // namespace bench
