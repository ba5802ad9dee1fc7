// A cache of small freed blocks for each thread, in front of the C library's allocator.
//
// The browser build's allocator takes one lock for every malloc and free, and a thread that finds
// it taken sleeps in the browser's wait until woken. Threads that allocate at once (a package's
// pictures parsed side by side) queued there so long that eight of them parsed more slowly than
// two. Here each thread keeps the small blocks it frees on lists of its own and hands them out
// again without the lock.
//
// The library's malloc, free, calloc and realloc are weak, so these stand in for them; the rest
// (aligned allocation, malloc_usable_size, malloc_trim) stays the library's, which sees every
// cached block as one it handed out and not yet took back.
#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void __libc_free(void* block);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

// Size classes: steps of 16 bytes up to 256, then powers of two up to 32 KiB. A block is cached
// in the largest class it can serve and handed out for a request of that class.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kFineClasses = 16;            // 16 .. 256 bytes
constexpr std::size_t kClasses = kFineClasses + 7;  // then 512 .. 32768 bytes
constexpr std::size_t kMaxCached = 1024 * 1024;     // bytes one thread keeps at most

constexpr std::size_t classSize(std::size_t c) {
  return c < kFineClasses ? (c + 1) * kGrain : std::size_t{512} << (c - kFineClasses);
}
constexpr std::size_t kLargest = classSize(kClasses - 1);

// The smallest class whose blocks serve `size` bytes (kClasses when none does).
std::size_t classFor(std::size_t size) {
  if (size <= kFineClasses * kGrain) return size == 0 ? 0 : (size - 1) / kGrain;
  std::size_t c = kFineClasses;
  while (c < kClasses && classSize(c) < size) ++c;
  return c;
}

// The largest class a block of `usable` bytes serves (kClasses when none does).
std::size_t classOf(std::size_t usable) {
  if (usable < kGrain) return kClasses;
  if (usable < 512) return std::min(usable / kGrain, kFineClasses) - 1;
  std::size_t c = kFineClasses;
  while (c + 1 < kClasses && classSize(c + 1) <= usable) ++c;
  return c;
}

struct FreeBlock {
  FreeBlock* next;
};

struct ThreadCache {
  FreeBlock* lists[kClasses];
  std::size_t bytes;
  bool registered;  // for handing the blocks back when the thread ends
  bool ending;
};

thread_local ThreadCache cache{};

void handBack(void*) {
  cache.ending = true;
  for (FreeBlock*& list : cache.lists)
    while (FreeBlock* block = list) {
      list = block->next;
      __libc_free(block);
    }
  cache.bytes = 0;
}

pthread_key_t threadEnd() {
  static const pthread_key_t key = [] {
    pthread_key_t k;
    pthread_key_create(&k, handBack);
    return k;
  }();
  return key;
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
  const std::size_t c = classFor(size);
  if (c >= kClasses) return __libc_malloc(size);
  if (FreeBlock* block = cache.lists[c]) {
    cache.lists[c] = block->next;
    cache.bytes -= classSize(c);
    return block;
  }
  return __libc_malloc(classSize(c));
}

extern "C" void free(void* block) {
  if (!block) return;
  // A block far larger than its class (a sprite's pixels, say) goes back: kept, it would be
  // handed out for small requests and its size would never be counted.
  const std::size_t usable = malloc_usable_size(block);
  const std::size_t c = classOf(usable);
  if (c >= kClasses || usable > 2 * classSize(c) || cache.ending ||
      cache.bytes + classSize(c) > kMaxCached) {
    __libc_free(block);
    return;
  }
  if (!cache.registered) {
    cache.registered = true;
    pthread_setspecific(threadEnd(), &cache);
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = cache.lists[c];
  cache.lists[c] = freed;
  cache.bytes += classSize(c);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > kLargest / size) return __libc_calloc(count, size);
  void* block = malloc(count * size);
  if (block) std::memset(block, 0, count * size);
  return block;
}

extern "C" void* realloc(void* block, std::size_t size) {
  if (!block) return malloc(size);
  const std::size_t usable = malloc_usable_size(block);
  if (size == 0 || usable > kLargest || size > kLargest) return __libc_realloc(block, size);
  if (size <= usable && size >= usable / 2) return block;
  void* moved = malloc(size);
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::min(size, usable));
  free(block);
  return moved;
}
