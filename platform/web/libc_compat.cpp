// What the C library of the web build declares but does not have. A browser tells a page how
// many cores it has (hardware_concurrency) but lets it pin nothing, so affinity is unknown.
#include <sched.h>

#include <bit>
#include <cerrno>

extern "C" int sched_getaffinity(pid_t, size_t, cpu_set_t*) {
  errno = ENOSYS;
  return -1;
}

extern "C" int __sched_cpucount(size_t size, const cpu_set_t* set) {
  int count = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(set);
  for (size_t i = 0; i < size; ++i) count += std::popcount(static_cast<unsigned>(bytes[i]));
  return count;
}
