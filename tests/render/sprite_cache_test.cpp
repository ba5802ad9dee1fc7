/*
 * Checks which sprites a cache gives up when it is trimmed over its budget. One key is copied and
 * varied by tint or scale, the same three sprites go into a roomy and a tight cache, and find()
 * shows what trim() left in the tight one.
 */
#include "platform/render/sprite_cache.h"

#include <gtest/gtest.h>

#include "tests/render/render_scene.h"
#include "tests/support/zip_builder.h"

namespace {

using platform::Sprite;
using platform::SpriteCache;
using platform::SpriteKey;

std::shared_ptr<const Sprite> spriteOf(std::size_t pixels) {
  auto sprite = std::make_shared<Sprite>();
  sprite->pixels.resize(pixels);
  return sprite;
}

TEST(SpriteCache, PastItsBudgetDropsTintedSpritesBeforeUntintedOnes) {
  const auto art = rendertest::art(testsupport::rectSvg(0, 0, 10, 10));
  SpriteCache cache(20000);
  const SpriteKey plain{art.get(), 1, 1, {}, {}};
  SpriteKey tinted = plain;
  tinted.color.redOffset = 40;
  SpriteKey plainLarger = plain;
  plainLarger.scaleX = plainLarger.scaleY = 2;
  // The plain sprite is the least recently used; the tinted one still goes first.
  cache.insert(plain, art, spriteOf(1000));
  cache.insert(tinted, art, spriteOf(1000));
  cache.insert(plainLarger, art, spriteOf(1000));
  cache.trim();
  EXPECT_EQ(cache.size(), 3u);  // within its budget: nothing goes

  // At four bytes a pixel each sprite holds 4000 bytes: the three make 12000, over 9000, and
  // dropping one leaves 8000, so just one has to go.
  SpriteCache tight(9000);
  tight.insert(plain, art, spriteOf(1000));
  tight.insert(tinted, art, spriteOf(1000));
  tight.insert(plainLarger, art, spriteOf(1000));
  tight.trim();
  EXPECT_TRUE(tight.find(plain));
  EXPECT_TRUE(tight.find(plainLarger));
  EXPECT_FALSE(tight.find(tinted));
}

}  // namespace
