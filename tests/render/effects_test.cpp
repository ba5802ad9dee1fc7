// The tap feedback as the compositor draws it: on top of the tree, never in it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/compositor.h"
#include "platform/stage.h"
#include "tests/render/render_scene.h"
#include "tests/support/zip_builder.h"

namespace {

using platform::Compositor;
using platform::EffectFrame;
using platform::Node;
using rendertest::Rgb;

const Rgb kRed{255, 0, 0};
const Rgb kWhite{255, 255, 255};

// A 400-unit red square in the middle of the stage, drawn at one device pixel a unit.
struct Square {
  platform::Stage stage;  // numbers the nodes the effects name
  Node& root = stage.setRoot(std::make_unique<Node>("root"));
  Node* square = root.addChild(rendertest::artNode(
      "square", rendertest::art(testsupport::rectSvg(0, 0, 400, 400, "#ff0000")), 440, 200));
  Compositor compositor{1280, 800};
};

bool sameFrame(const Compositor& a, const Compositor& b) {
  return a.frame().pixels == b.frame().pixels;
}

TEST(CompositorEffects, ADipScalesTheNodeAboutItsMiddleAndLeavesNoTrace) {
  Square s;
  s.compositor.draw(s.root);
  Square plain;
  plain.compositor.draw(plain.root);

  const EffectFrame dip{{{s.square->id(), 0.9}}, {}};
  s.compositor.draw(s.root, nullptr, &dip);
  EXPECT_EQ(rendertest::pixel(s.compositor, 640, 400), kRed);    // the middle stays
  EXPECT_EQ(rendertest::pixel(s.compositor, 445, 205), kWhite);  // the edge came in
  EXPECT_EQ(rendertest::pixel(s.compositor, 465, 225), kRed);    // 20 units in: still red
  EXPECT_EQ(rendertest::pixel(s.compositor, 640, 215), kWhite);
  for (const platform::PixelRect& r : s.compositor.lastDamage())
    EXPECT_TRUE((platform::PixelRect{440, 200, 400, 400}).contains(r));

  s.compositor.draw(s.root, nullptr, &dip);
  EXPECT_TRUE(s.compositor.lastDamage().empty());  // the same effect frame draws nothing new

  s.compositor.draw(s.root);
  EXPECT_FALSE(s.compositor.lastDamage().empty());
  EXPECT_TRUE(sameFrame(s.compositor, plain.compositor));
}

TEST(CompositorEffects, ADipOverTheEdgeStaysOnTheStage) {
  Square s;
  s.square->setX(1000);  // past the stage's right edge
  const EffectFrame grow{{{s.square->id(), 1.04}}, {}};
  s.compositor.draw(s.root, nullptr, &grow);
  for (const platform::PixelRect& r : s.compositor.lastDamage())
    EXPECT_TRUE((platform::PixelRect{0, 0, 1280, 800}).contains(r));
}

TEST(CompositorEffects, ASparkleLightsItsPlaceAboveTheTreeAndGoes) {
  Square s;
  s.compositor.draw(s.root);
  const EffectFrame sparkle{{}, {{640, 400, 20, 1}}};
  s.compositor.draw(s.root, nullptr, &sparkle);
  const Rgb middle = rendertest::pixel(s.compositor, 640, 400);
  EXPECT_GT(middle.g, 200);  // white light over the red square
  EXPECT_GT(middle.b, 180);
  EXPECT_EQ(rendertest::pixel(s.compositor, 640, 430), kRed);  // beyond its points
  const EffectFrame faint{{}, {{640, 400, 20, 0.25}}};
  s.compositor.draw(s.root, nullptr, &faint);
  EXPECT_LT(rendertest::pixel(s.compositor, 640, 400).g, middle.g);
  s.compositor.draw(s.root);
  EXPECT_EQ(rendertest::pixel(s.compositor, 640, 400), kRed);
}

TEST(CompositorEffects, EffectsFollowTheStageFitOnALargerSurface) {
  Square s;
  s.compositor.resize(2560, 1600);
  const EffectFrame both{{{s.square->id(), 0.9}}, {{640, 400, 20, 1}}};
  s.compositor.draw(s.root, nullptr, &both);
  EXPECT_GT(rendertest::pixel(s.compositor, 1280, 800).b, 180);  // the sparkle, at scale 2
  EXPECT_EQ(rendertest::pixel(s.compositor, 890, 410), kWhite);  // the dipped edge
  EXPECT_EQ(rendertest::pixel(s.compositor, 930, 450), kRed);
}

}  // namespace
