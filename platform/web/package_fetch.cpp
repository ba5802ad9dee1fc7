// Reading a package in the browser: from memory when the page fetched it ahead (the games after
// the first frame), from the page's file system when the page put it there (the launcher's
// scene, fetched before the app starts), else fetched from the server by the thread that asks,
// which is the loader's worker and may block.
#include "platform/web/package_fetch.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>

#include "platform/package.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

std::mutex urlsMutex;
std::map<std::string, std::string>& folderUrls() {
  static std::map<std::string, std::string> urls;
  return urls;
}

std::mutex fetchedMutex;
std::map<std::string, std::string>& fetchedAhead() {
  static std::map<std::string, std::string> packages;
  return packages;
}

// A copy of what the page fetched ahead for `path`, if it did.
std::optional<std::string> fetchedBytes(const std::filesystem::path& path) {
  std::lock_guard lock(fetchedMutex);
  const auto it = fetchedAhead().find(path.string());
  if (it == fetchedAhead().end()) return std::nullopt;
  return it->second;
}

std::string urlOf(const std::filesystem::path& path) {
  std::lock_guard lock(urlsMutex);
  const auto it = folderUrls().find(path.parent_path().string());
  if (it == folderUrls().end()) return {};
  std::string url = it->second;
  if (!url.empty() && url.back() != '/') url += '/';
  return url + path.filename().string();
}

}  // namespace

// clang-format off
// A blocking GET (allowed off the page's main thread only). Returns the body, at most `limit`
// bytes of it, in memory from malloc; `status` is the HTTP status, 0 when nothing answered.
EM_JS(unsigned char*, dressup_fetch_blocking,
      (const char* url, double limit, int* status, double* length), {
  const heap = () => new Uint8Array(wasmMemory.buffer);
  const words = () => new Int32Array(wasmMemory.buffer);
  const doubles = () => new Float64Array(wasmMemory.buffer);
  words()[status >> 2] = 0;
  doubles()[length >> 3] = 0;
  const request = new XMLHttpRequest();
  try {
    request.open('GET', UTF8ToString(url), false);
    request.responseType = 'arraybuffer';
    request.send(null);
  } catch (e) {
    return 0;
  }
  words()[status >> 2] = request.status;
  if (request.status !== 200 || !request.response) return 0;
  const body = new Uint8Array(request.response);
  const n = Math.min(body.length, limit);
  const at = _malloc(Math.max(n, 1));
  if (!at) return 0;
  heap().set(body.subarray(0, n), at);
  doubles()[length >> 3] = n;
  return at;
});
// clang-format on

namespace web {

void setContentUrl(const std::filesystem::path& folder, std::string url) {
  std::lock_guard lock(urlsMutex);
  folderUrls()[folder.string()] = std::move(url);
}

void keepFetched(const std::filesystem::path& path, std::string bytes) {
  std::lock_guard lock(fetchedMutex);
  fetchedAhead()[path.string()] = std::move(bytes);
}

}  // namespace web

namespace {

Result<Package> told(Result<Package> result) {
  // The player is told nothing; whoever looks at the page's console is.
  if (!result)
    for (const Fault& fault : result.faults()) std::cerr << "dressup: " << fault.line() << '\n';
  return result;
}

}  // namespace

Result<Package> readPackageFile(const std::filesystem::path& path, const PackageLimits& limits) {
  const std::string file = path.filename().string();
  std::string bytes;
  std::error_code ec;
  if (std::optional<std::string> fetched = fetchedBytes(path)) {
    bytes = std::move(*fetched);
  } else if (std::filesystem::exists(path, ec)) {
    Result<std::string> read = readRegularFile(path, limits.fileBytes);
    if (!read) return told(read.takeFaults());
    bytes = std::move(*read);
  } else {
    const std::string url = urlOf(path);
    if (url.empty() || emscripten_is_main_runtime_thread())
      return told(Fault{file, "", "cannot be opened"});
    int status = 0;
    double length = 0;
    // One byte more than the cap shows a package past it.
    unsigned char* body = dressup_fetch_blocking(
        url.c_str(), static_cast<double>(limits.fileBytes + 1), &status, &length);
    if (!body)
      return told(Fault{file, "",
                        status ? "cannot be fetched (HTTP " + std::to_string(status) + ")"
                               : std::string("cannot be fetched (no answer)")});
    bytes.assign(reinterpret_cast<const char*>(body), static_cast<size_t>(length));
    std::free(body);
  }
  return told(readPackage(bytes, path.stem().string(), limits));
}

}  // namespace platform
