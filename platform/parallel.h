#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs job(0) .. job(count - 1) on the shared worker threads and the caller's, at most
// `maxThreads` at once, and returns when all are done. Jobs must not touch the same data and
// must not throw. Callers on several threads may run at once; a job may itself call
// parallelFor.
//
// The workers live as long as the process: a draw that rasterises in parallel pays for no
// thread start, and no thread stack is mapped and unmapped on every call.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job,
                 unsigned maxThreads = 8);

}  // namespace platform
