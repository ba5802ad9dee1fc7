#pragma once

#include <filesystem>
#include <string>

namespace platform::web {

// Packages in `folder` that the page's file system does not hold are fetched from `url` (a
// folder URL, absolute or relative to the page), by the loader's worker.
void setContentUrl(const std::filesystem::path& folder, std::string url);

// The bytes the page fetched ahead for the package file `path`: a load of it reads these, with
// no request of its own.
void keepFetched(const std::filesystem::path& path, std::string bytes);

}  // namespace platform::web
