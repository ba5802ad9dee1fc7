#pragma once

#include <istream>
#include <memory>
#include <string>

namespace platform {

// Opens the script file at `path` for the driver: a regular file or a pipe. The file is opened
// first, without blocking, and its type checked on what was opened; a folder or a device is
// no script. On failure returns nullptr and sets `error` to one line.
std::unique_ptr<std::istream> openScriptFile(const std::string& path, std::string& error);

}  // namespace platform
