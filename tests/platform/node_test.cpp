/*
 * Checks colour arithmetic and the node tree without drawing anything. The colour tests put single
 * channels through multiply, add and clamp, then fold an inner transform into an outer one. The
 * node tests build small trees with addChild, which takes ownership and returns a plain pointer
 * for further use, and check lookup by path, removal, visibility and timeline frames.
 */
#include "platform/node.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/art.h"
#include "platform/color_transform.h"
#include "tests/support/zip_builder.h"

using platform::ColorTransform;
using platform::Node;

TEST(ColorTransform, OffsetsAddToChannelsAndClamp) {
  struct Case {
    int channel;
    double offset;
    int expected;
  };
  // Mid-grey and black under +139, white under -180, and the clamps at both ends.
  const Case cases[] = {{128, 139, 255}, {0, 139, 139},  {128, 0, 128},
                        {255, -180, 75}, {180, -180, 0}, {30, 225, 255}};
  // With a multiplier of 1 only the offset acts: 128 + 139 = 267 is cut to 255, while 30 + 225 =
  // 255 and 180 - 180 = 0 land exactly on the ends.
  for (const Case& c : cases)
    EXPECT_EQ(ColorTransform::apply(static_cast<std::uint8_t>(c.channel), 1, c.offset), c.expected)
        << c.channel << " + " << c.offset;
}

// Multipliers of 1e308 nested give infinity and then NaN (inf * 0): the rule still gives a
// channel, with no undefined cast.
TEST(ColorTransform, NonFiniteResultsClampToo) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN becomes 0, and an infinity goes to the end of the range on its own side.
  EXPECT_EQ(ColorTransform::apply(0, inf, 0), 0);  // 0 * inf is NaN
  EXPECT_EQ(ColorTransform::apply(9, inf, 0), 255);
  EXPECT_EQ(ColorTransform::apply(9, -inf, 0), 0);
  EXPECT_EQ(ColorTransform::apply(9, 1, nan), 0);
  // 200 * 1e308 overflows a double to infinity, so finite inputs can get here too.
  EXPECT_EQ(ColorTransform::apply(200, 1e308, 1e308), 255);
}

TEST(ColorTransform, CombinesWithAncestorsInnerFirst) {
  const ColorTransform inner{2, 1, 1, 1, 10, 0, 0, 0};
  const ColorTransform outer{0.5, 1, 1, 1, 3, 0, 0, 0};
  const ColorTransform both = inner.combinedWith(outer);
  // (c * 2 + 10) * 0.5 + 3 = c + 8
  EXPECT_DOUBLE_EQ(both.redMultiplier, 1);
  EXPECT_DOUBLE_EQ(both.redOffset, 8);
  EXPECT_TRUE(ColorTransform{}.combinedWith(ColorTransform{}).isIdentity());
}

TEST(ColorTransform, ApplyingASettingCopiesIt) {
  Node layer("hair");
  ColorTransform setting;
  setting.redOffset = 255;
  layer.setColorTransform(setting);
  // Changes made after the call must not reach the node: its red stays 255 and its blue 0.
  setting.redOffset = -180;
  setting.blueOffset = 40;
  EXPECT_EQ(layer.colorTransform().redOffset, 255);
  EXPECT_EQ(layer.colorTransform().blueOffset, 0);
}

TEST(Node, ChildrenLookupAndRemoval) {
  Node root("root");
  Node* body = root.addChild(std::make_unique<Node>("body"));
  Node* eyes = body->addChild(std::make_unique<Node>("eyes"));
  eyes->addChild(std::make_unique<Node>("eye01"));
  EXPECT_EQ(root.find("body/eyes/eye01")->name(), "eye01");
  EXPECT_EQ(root.find("body/nose"), nullptr);
  // An empty path names the node the search starts from. pathFrom leaves out the root's own name,
  // so its result can be passed back to find on the same root.
  EXPECT_EQ(root.find(""), &root);
  EXPECT_EQ(platform::pathFrom(root, *root.find("body/eyes/eye01")), "body/eyes/eye01");
  // The caller now owns body and all below it, which keeps the eyes pointer valid for the last
  // check.
  std::unique_ptr<Node> taken = root.removeChild(body);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->parent(), nullptr);
  EXPECT_EQ(root.child("body"), nullptr);
  EXPECT_EQ(root.removeChild(eyes), nullptr);  // not a direct child
}

TEST(Node, VisibilityFollowsAncestors) {
  Node root("root");
  Node* brder = root.addChild(std::make_unique<Node>("brder"));
  Node* option = brder->addChild(std::make_unique<Node>("hair01"));
  brder->setVisible(false);
  // visible() tells the node's own flag only; visibleOnStage() also takes in the ancestors.
  EXPECT_TRUE(option->visible());
  EXPECT_FALSE(option->visibleOnStage());
}

TEST(Node, GoToFrameClampsAndShowsTheKeyInForce) {
  auto parsedA = platform::Art::fromSvg(testsupport::rectSvg(0, 0, 10, 10), "a.svg");
  auto parsedB = platform::Art::fromSvg(testsupport::rectSvg(0, 0, 10, 10), "b.svg");
  ASSERT_TRUE(parsedA && parsedB);
  const std::shared_ptr<platform::Art> a = *parsedA, b = *parsedB;
  Node tops("tops");
  // A key holds from its frame until the next key, so frames 6 to 99 show b; the null key at 100
  // shows nothing.
  tops.setTimeline(100, {{1, a}, {6, b}, {100, nullptr}});
  struct Case {
    int asked, frame;
    const platform::Art* art;
  };
  const Case cases[] = {{0, 1, a.get()},     {1, 1, a.get()},   {5, 5, a.get()},
                        {6, 6, b.get()},     {99, 99, b.get()}, {100, 100, nullptr},
                        {250, 100, nullptr}, {-3, 1, a.get()}};
  for (const Case& c : cases) {
    tops.goToFrame(c.asked);
    EXPECT_EQ(tops.currentFrame(), c.frame) << c.asked;
    EXPECT_EQ(tops.art(), c.art) << c.asked;
  }
  // A node without a timeline has one frame, and every request clamps to it.
  Node plain("pant");
  EXPECT_EQ(plain.frameCount(), 1);
  plain.goToFrame(5);
  EXPECT_EQ(plain.currentFrame(), 1);
}
