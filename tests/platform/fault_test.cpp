/*
 * Checks how a Fault prints as one line, and that a Result gives back either its value, even a
 * move-only one, or its list of faults.
 */
#include "platform/fault.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::Fault;
using platform::Result;

TEST(FaultTest, LineLeavesOutAnEmptyPath) {
  EXPECT_EQ((Fault{"scene.json", "btns/shuffle", "is missing"}.line()),
            "scene.json: btns/shuffle: is missing");
  EXPECT_EQ((Fault{"a.dress", "", "cannot be opened"}.line()), "a.dress: cannot be opened");
}

TEST(FaultTest, ResultHoldsAValueOrItsFaults) {
  Result<std::unique_ptr<int>> good(std::make_unique<int>(7));
  ASSERT_TRUE(good);
  std::unique_ptr<int> taken = std::move(*good);  // move-only values come out whole
  EXPECT_EQ(*taken, 7);

  Result<int> bad(Fault{"x.svg", "", "is not SVG"});
  EXPECT_FALSE(bad.ok());
  // A single Fault becomes a list of one; the assertion guards the index below.
  ASSERT_EQ(bad.faults().size(), 1u);
  EXPECT_EQ(bad.faults()[0].reason, "is not SVG");
}

}  // namespace
