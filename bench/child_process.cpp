/*
 * Starts a child program with its standard output on a pipe, reads that output line by line under
 * a time limit, and ends the child when its object goes. The ended_ flag records that the child
 * has been reaped, so its pid is not waited for or signalled again. The free functions read
 * processor time and memory figures from /proc.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, bool quiet) {
  int fds[2];
  // Close-on-exec keeps both original ends out of the child; the copy that dup2 puts on its
  // standard output stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  environment.insert(environment.end(), env.begin(), env.end());
  // These pointers reach into the strings of argv and environment, so environment must be complete
  // before they are taken.
  std::vector<char*> args, envs;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : environment) envs.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envs.push_back(nullptr);
  const int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envs.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write end, or reading would never see end of file once the child is gone.
  close(fds[1]);
  out_ = fds[0];
  if (failed) {
    // A constructor that throws gets no destructor call, so the read end is closed here.
    close(out_);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
  }
}

ChildProcess::~ChildProcess() {
  stop();
  if (out_ >= 0) close(out_);
}

// Nothing comes back on a timeout and on end of file alike. After reading "ab\ncd" it returns "ab"
// and keeps "cd" for the next call; an already buffered line is returned even with a zero timeout.
std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (const auto end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t got = read(out_, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

// Reaps the child if it has ended. The exit status is not kept, so wait() after a false answer
// gives -1.
bool ChildProcess::running() {
  if (ended_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
  return !ended_;
}

int ChildProcess::wait() {
  if (ended_) return -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  ended_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Asks politely first, then polls 100 times at 20 ms, about 2 seconds, before killing. The final
// wait() leaves no zombie.
void ChildProcess::stop() {
  if (!running()) return;
  kill(pid_, SIGTERM);
  for (int i = 0; i < 100 && running(); ++i) usleep(20000);
  if (running()) kill(pid_, SIGKILL);
  wait();
}

std::optional<CpuUse> cpuUse(pid_t pid) {
  const std::filesystem::path dir = "/proc/" + std::to_string(pid);
  std::ifstream stat(dir / "stat");
  std::string text;
  if (!std::getline(stat, text)) return std::nullopt;
  // Fields after the command name, which ends with the last ')': state is field 3, utime 14.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n)
    if (n == 14 || n == 15) ticks += std::stod(field);
  CpuUse use;
  // At 100 ticks a second, 150 ticks make 1500 ms.
  use.userSystemMs = ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::error_code ec;
  // Sums the threads alive now; one that has ended has no folder here any more.
  for (const auto& task : std::filesystem::directory_iterator(dir / "task", ec)) {
    std::ifstream sched(task.path() / "schedstat");
    double ns = 0;
    if (sched >> ns) use.scheduledMs += ns / 1e6;
  }
  return use;
}

// The number parse skips the blanks after the colon and stops at the unit. Gives -1 when no line
// has that field.
long statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(prefix)) return std::stol(line.substr(prefix.size()));
  return -1;
}

}  // namespace bench
