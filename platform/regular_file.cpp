#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

Result<std::string> readRegularFile(const std::filesystem::path& path, std::uint64_t cap) {
  const auto refused = [&path](const char* reason) {
    return Fault{path.filename().string(), "", reason};
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refused(errno == EISDIR ? "is not a package file" : "cannot be opened");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refused("is not a package file");
  }
  // Sized to the file, not to the cap: zeroing the whole cap's worth of pages cost more than
  // reading the package.
  const std::uint64_t want =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), cap) + 1;
  std::string bytes;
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
  return bytes;
}

}  // namespace platform
