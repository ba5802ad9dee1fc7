#include "platform/render/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using platform::makeSprite;
using platform::Sprite;

constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t A = 0xFF0000FFu;  // opaque
constexpr std::uint32_t B = 0x80000080u;  // half covered
constexpr std::uint32_t C = 0xFF00FF00u;
constexpr std::uint32_t D = 0xFFFF0000u;

// A 5 x 4 raster whose covered 2 x 2 block (A B / C D) sits at column 1, row 2.
std::vector<std::uint32_t> blockRaster() {
  std::vector<std::uint32_t> p(5 * 4, kClear);
  p[2 * 5 + 1] = A;
  p[2 * 5 + 2] = B;
  p[3 * 5 + 1] = C;
  p[3 * 5 + 2] = D;
  return p;
}

// Cropping and mirroring move pixels inside one buffer: each case checks where the block lands
// in the mirrored raster and the order of its pixels.
TEST(MakeSprite, CropsAndMirrorsInPlace) {
  struct Case {
    bool flipX, flipY, crop;
    int left, top, width, height;
    std::vector<std::uint32_t> pixels;  // first row, then second (or all rows uncropped)
  } cases[] = {
      {false, false, true, 1, 2, 2, 2, {A, B, C, D}},
      {true, false, true, 2, 2, 2, 2, {B, A, D, C}},
      {false, true, true, 1, 0, 2, 2, {C, D, A, B}},
      {true, true, true, 2, 0, 2, 2, {D, C, B, A}},
  };
  for (const Case& c : cases) {
    const Sprite s = makeSprite(blockRaster(), 5, 4, c.flipX, c.flipY, c.crop);
    EXPECT_EQ(s.left, c.left) << c.flipX << c.flipY;
    EXPECT_EQ(s.top, c.top) << c.flipX << c.flipY;
    ASSERT_EQ(s.width, c.width);
    ASSERT_EQ(s.height, c.height);
    EXPECT_EQ(s.pixels, c.pixels) << c.flipX << c.flipY;
    EXPECT_FALSE(s.solid);  // B is not opaque
    ASSERT_EQ(s.rowRuns.size(), 3u);
    EXPECT_EQ(s.rowRuns[2], s.runs.size());
  }

  // Uncropped, mirrored both ways: the raster turned half a turn, margins kept.
  const Sprite whole = makeSprite(blockRaster(), 5, 4, true, true, false);
  EXPECT_EQ(whole.width, 5);
  EXPECT_EQ(whole.height, 4);
  std::vector<std::uint32_t> turned = blockRaster();
  std::reverse(turned.begin(), turned.end());
  EXPECT_EQ(whole.pixels, turned);
}

// Blending copies opaque runs, blends partial ones and skips the rest: a run ends wherever the
// coverage changes kind, and colour bits under zero alpha do not make a pixel covered.
TEST(MakeSprite, RunsSplitWhereCoverageChangesKind) {
  const std::uint32_t clearButColoured = 0x00FFFFFFu;
  const Sprite s = makeSprite({kClear, A, C, B, clearButColoured, D, B}, 7, 1, false, false, false);
  ASSERT_EQ(s.runs.size(), 4u);
  const std::vector<std::tuple<int, int, bool>> expected = {
      {1, 2, true}, {3, 1, false}, {5, 1, true}, {6, 1, false}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(s.runs[i].x, std::get<0>(expected[i])) << "run " << i;
    EXPECT_EQ(s.runs[i].length, std::get<1>(expected[i])) << "run " << i;
    EXPECT_EQ(s.runs[i].opaque, std::get<2>(expected[i])) << "run " << i;
  }
  EXPECT_FALSE(s.solid);
}

TEST(MakeSprite, EmptyAndMismatchedRastersGiveAnEmptySprite) {
  EXPECT_EQ(makeSprite(std::vector<std::uint32_t>(12, kClear), 4, 3, false, false).width, 0);
  EXPECT_EQ(makeSprite(std::vector<std::uint32_t>(11, A), 4, 3, false, false).width, 0);
  EXPECT_EQ(makeSprite({}, 0, 0, false, false).width, 0);
  const Sprite full = makeSprite(std::vector<std::uint32_t>(12, A), 4, 3, false, false);
  EXPECT_TRUE(full.solid);
  EXPECT_EQ(full.runs.size(), 3u);  // one opaque run a row
}

}  // namespace
