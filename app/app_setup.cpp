/*
 * Turns the command line and the executable's own location into the values a program starts with.
 * Parsing stops at the first fault, and options read before it are already stored.
 */
#include "app/app_setup.h"

#include <unistd.h>

#include <charconv>

namespace app {

bool parseSurfaceSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  int w = 0, h = 0;
  // Each number must fill its whole side: "1280x800" passes, while "1280x800px" fails because p2
  // stops before the end. A minus sign parses, so "-5x10" is turned down by the range check
  // instead.
  auto [p1, e1] = std::from_chars(begin, begin + x, w);
  auto [p2, e2] = std::from_chars(begin + x + 1, end, h);
  if (e1 != std::errc() || e2 != std::errc() || p1 != begin + x || p2 != end) return false;
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

bool parseOptions(int argc, char** argv, bool takesScript, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = arg == "--os" || arg == "--content" || arg == "--size";
    if (valued && i + 1 >= argc) return false;
    if (arg == "--os") {
      options.os = argv[++i];
    } else if (arg == "--content") {
      options.content = argv[++i];
    } else if (arg == "--size") {
      if (!parseSurfaceSize(argv[++i], options.width, options.height)) return false;
    } else if (takesScript && options.script.empty() && !arg.empty() && arg[0] != '-') {
      options.script = arg;
    } else {
      return false;
    }
  }
  return true;
}

std::filesystem::path executableDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc/self/exe link the current folder stands in.
  return ec ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace app
