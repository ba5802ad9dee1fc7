#include "platform/headless/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <streambuf>

namespace platform {

namespace {

// A stream over a file descriptor that it owns: a small buffer refilled by read().
class FileStream : public std::istream {
 public:
  explicit FileStream(int fd) : std::istream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd) : fd_(fd) {}
    ~Buffer() override { ::close(fd_); }

   protected:
    int_type underflow() override {
      ssize_t n = 0;
      do n = ::read(fd_, bytes_, sizeof bytes_);
      while (n < 0 && errno == EINTR);
      if (n <= 0) return traits_type::eof();
      setg(bytes_, bytes_, bytes_ + n);
      return traits_type::to_int_type(bytes_[0]);
    }

   private:
    int fd_;
    char bytes_[65536];
  };
  Buffer buffer_;
};

}  // namespace

std::unique_ptr<std::istream> openScriptFile(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + path;
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
    error = path + (S_ISDIR(st.st_mode) ? " is a folder, not a script" : " is not a script file");
    ::close(fd);
    return nullptr;
  }
  // From here on a pipe is read as usual, waiting for its writer.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<FileStream>(fd);
}

}  // namespace platform
