#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/fault.h"

namespace platform {

// Reads at most `cap` + 1 bytes of the regular file at `path` into `bytes` (one byte past the
// cap shows a file past it). The file is opened first, without blocking (a pipe or a device
// would otherwise wait for a writer), and only then is its type checked, on what was opened:
// a file swapped for a pipe between a check and the open cannot slip through. The bytes, or one
// fault naming the file: "is not a package file" or "cannot be opened".
[[nodiscard]] Result<std::string> readRegularFile(const std::filesystem::path& path,
                                                  std::uint64_t cap);

}  // namespace platform
