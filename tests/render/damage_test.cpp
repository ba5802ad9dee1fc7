#include "platform/render/damage.h"

#include <gtest/gtest.h>

namespace {

using platform::PixelRect;

// Merged rectangles are disjoint (so bands can be composed in parallel) and cover the input.
TEST(MergeRects, CoversEveryInputWithDisjointRectangles) {
  const std::vector<std::vector<PixelRect>> inputs = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}},                      // overlapping
      {{0, 0, 10, 10}, {500, 500, 10, 10}},                  // far apart: kept apart
      {{0, 0, 100, 10}, {0, 20, 100, 10}, {50, 5, 10, 30}},  // a chain that joins up
  };
  for (const auto& input : inputs) {
    std::vector<PixelRect> many = input;
    const std::vector<PixelRect>& few = input;
    for (int i = 0; i < 40; ++i) many.push_back({i * 37 % 900, i * 53 % 700, 20, 20});
    for (const std::vector<PixelRect>* rects :
         {&few, const_cast<const std::vector<PixelRect>*>(&many)}) {
      const auto merged = platform::mergeRects(*rects, 16);
      EXPECT_LE(merged.size(), 16u);
      for (std::size_t i = 0; i < merged.size(); ++i)
        for (std::size_t j = i + 1; j < merged.size(); ++j)
          EXPECT_FALSE(merged[i].intersects(merged[j]));
      for (const PixelRect& r : *rects) {
        std::int64_t covered = 0;
        for (const PixelRect& m : merged) covered += m.intersected(r).area();
        EXPECT_EQ(covered, r.area());
      }
    }
  }
  EXPECT_EQ(platform::mergeRects({{0, 0, 10, 10}, {500, 500, 10, 10}}, 16).size(), 2u);
}

}  // namespace
