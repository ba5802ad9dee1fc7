#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/art.h"
#include "platform/color_transform.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/sprite.h"

namespace platform {

// What a sprite is made from: the art, the scale it is drawn at (a negative scale mirrors), the
// colour transform (identity: untinted) and, for a picture too large to rasterise whole, the
// part of its raster that is needed (in unmirrored raster pixels; empty: all of it).
struct SpriteKey {
  const Art* art = nullptr;
  double scaleX = 0, scaleY = 0;
  ColorTransform color;
  PixelRect region;
  friend bool operator==(const SpriteKey&, const SpriteKey&) = default;
};

struct SpriteKeyHash {
  std::size_t operator()(const SpriteKey& key) const;
};

// Sprites by key, least recently used first out once past the byte budget. Thread-safe: the
// loader's worker fills it while the main thread draws. An entry whose art has been freed is
// never returned (a new art may live at the old address).
class SpriteCache {
 public:
  explicit SpriteCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

  [[nodiscard]] std::shared_ptr<const Sprite> find(const SpriteKey& key);
  void insert(const SpriteKey& key, std::weak_ptr<const Art> art,
              std::shared_ptr<const Sprite> sprite);
  // Drops entries of freed art, then the least recently used entries that nobody else holds
  // until the cache is within its budget: tinted ones before untinted ones.
  void trim();

  [[nodiscard]] std::size_t bytes() const;
  [[nodiscard]] std::size_t size() const;

 private:
  struct Entry {
    SpriteKey key;
    std::weak_ptr<const Art> art;
    std::shared_ptr<const Sprite> sprite;
    std::size_t bytes = 0;
  };
  using List = std::list<Entry>;
  void erase(List::iterator it);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  mutable std::mutex mutex_;
  List entries_;  // most recently used first
  std::unordered_map<SpriteKey, List::iterator, SpriteKeyHash> index_;
};

}  // namespace platform
