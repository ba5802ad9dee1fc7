#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

bool readRegularFile(const std::filesystem::path& path, std::uint64_t cap, std::string& bytes,
                     std::string& fault) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    fault = errno == EISDIR ? "is not a package file" : "cannot be opened";
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fault = "is not a package file";
    return false;
  }
  // Sized to the file, not to the cap: zeroing the whole cap's worth of pages cost more than
  // reading the package.
  const std::uint64_t want =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), cap) + 1;
  bytes.resize(static_cast<std::size_t>(want));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return true;
}

}  // namespace platform
