/*
 * Keeps sprites in a list ordered by last use, with a hash index from key to list position, all
 * under one mutex. A lookup moves its hit to the front and an insert adds there, but neither
 * enforces the budget: only trim does, working from the back. Entries hold their sprite strongly
 * and their art weakly, so caching a sprite does not keep its art alive.
 */
#include "platform/render/sprite_cache.h"

#include <bit>
#include <functional>

namespace platform {

namespace {
void mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
// Key equality treats 0.0 and -0.0 as equal, so both must hash alike.
void mixDouble(std::size_t& seed, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value + 0.0);  // +0.0 folds -0 into 0
  mix(seed, static_cast<std::size_t>(bits ^ (bits >> 32)));     // all of it where size_t is 32 bits
}
}  // namespace

std::size_t SpriteKeyHash::operator()(const SpriteKey& key) const {
  std::size_t seed = std::hash<const void*>()(key.art);
  mixDouble(seed, key.scaleX);
  mixDouble(seed, key.scaleY);
  const ColorTransform& c = key.color;
  for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier,
                   c.redOffset, c.greenOffset, c.blueOffset, c.alphaOffset})
    mixDouble(seed, v);
  for (int v : {key.region.x, key.region.y, key.region.width, key.region.height})
    mix(seed, static_cast<std::size_t>(v));
  return seed;
}

std::shared_ptr<const Sprite> SpriteCache::find(const SpriteKey& key) {
  std::lock_guard lock(mutex_);
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  const List::iterator it = found->second;
  const std::shared_ptr<const Art> art = it->art.lock();
  // Once the art is freed the lock gives null, which differs from the key's address, so the stale
  // entry goes.
  if (art.get() != key.art) {
    erase(it);
    return nullptr;
  }
  // Splicing relinks the node without invalidating iterators, so the index stays right.
  entries_.splice(entries_.begin(), entries_, it);
  return it->sprite;
}

void SpriteCache::insert(const SpriteKey& key, std::weak_ptr<const Art> art,
                         std::shared_ptr<const Sprite> sprite) {
  if (!sprite) return;
  std::lock_guard lock(mutex_);
  if (const auto found = index_.find(key); found != index_.end()) erase(found->second);
  // Read before the sprite is moved away, and kept in the entry so that erase subtracts exactly
  // what was added.
  const std::size_t size = sprite->bytes();
  entries_.push_front(Entry{key, std::move(art), std::move(sprite), size});
  index_.emplace(key, entries_.begin());
  bytes_ += size;
}

void SpriteCache::trim() {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    const auto next = std::next(it);
    if (it->art.expired()) erase(it);
    it = next;
  }
  // Tinted sprites go first: one pass over their cached untinted sprite remakes them, where an
  // untinted one costs a rasterisation (and a shuffle's random tints are rarely met again).
  for (const bool tinted : {true, false})
    for (auto it = entries_.end(); bytes_ > budget_ && it != entries_.begin();) {
      --it;
      // Dropping it would free no memory, so the cache may stay over budget after a trim.
      if (it->sprite.use_count() > 1) continue;  // drawn right now
      if (it->key.color.isIdentity() == tinted) continue;
      const auto victim = it;
      // Steps off the victim before it is erased; the next --it then lands on the entry before it.
      ++it;
      erase(victim);
    }
}

// The caller holds mutex_. The index goes first because the key it is looked up by lives in the
// list node.
void SpriteCache::erase(List::iterator it) {
  bytes_ -= it->bytes;
  index_.erase(it->key);
  entries_.erase(it);
}

std::size_t SpriteCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t SpriteCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace platform
