/*
 * Checks the feedback a tap gives: a dip of the node that took it, and sparkles over a node whose
 * picture changed in place. tapWithFeedback dispatches the tap and records its effects; frameAt
 * then gives what to draw at a time, and nextFrameIn tells whether another frame is due. Times are
 * plain numbers in milliseconds passed in by the caller, so the tests step through an effect
 * without waiting.
 */
#include "platform/feedback/tap_feedback.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/art.h"
#include "platform/node.h"
#include "platform/stage.h"
#include "tests/support/zip_builder.h"

using platform::EffectFrame;
using platform::Node;
using platform::TapFeedback;

namespace {

// The picture carries its own position, so the nodes using it can stay at the origin. Art that
// fails to load is reported and becomes null.
std::shared_ptr<platform::Art> rect(double x, double y, double w, double h) {
  auto art = platform::Art::fromSvg(testsupport::rectSvg(x, y, w, h), "r.svg");
  EXPECT_TRUE(art) << art.faults().front().line();
  return art ? *art : nullptr;
}

Node* addRect(Node& parent, const std::string& name, double x, double y, double w, double h) {
  Node* n = parent.addChild(std::make_unique<Node>(name));
  n->setTimeline(1, {{1, rect(x, y, w, h)}});
  return n;
}

// A doll layer with two garments and a bare frame, a hidden panel, and a button whose handler
// the test chooses.
struct Scene {
  platform::Stage stage;  // numbers the nodes the effects name
  Node& root = stage.setRoot(std::make_unique<Node>("root"));
  Node* doll = root.addChild(std::make_unique<Node>("doll"));
  Node* layer = doll->addChild(std::make_unique<Node>("layer"));
  Node* panel = root.addChild(std::make_unique<Node>("panel"));
  Node* option = addRect(*panel, "option", 300, 0, 60, 60);
  Node* button = addRect(root, "button", 400, 400, 100, 60);
  // A separate picture with the button's own bounds, for swapping the button's art without
  // changing its shape.
  std::shared_ptr<platform::Art> other = rect(400, 400, 100, 60);
  platform::Connection connection;
  int taps = 0;

  explicit Scene(std::function<void(Scene&)> handler) {
    doll->setX(100);
    // Frames 1 and 2 hold garments of different size and frame 3 holds none, so moving to frame 3
    // takes the garment off.
    layer->setTimeline(3, {{1, rect(0, 0, 80, 200)}, {2, rect(0, 0, 90, 210)}, {3, nullptr}});
    panel->setVisible(false);
    connection = button->connectTap([this, handler](const platform::TapNotice&) {
      ++taps;
      handler(*this);
    });
  }
  EffectFrame tapAt(TapFeedback& feedback, double now) {
    // The point lies inside the button, which covers x 400 to 500 and y 400 to 460.
    EXPECT_TRUE(platform::tapWithFeedback(root, 450, 430, feedback, now));
    return feedback.frameAt(now);
  }
};

TEST(TapFeedback, TheDipGoesDownAndSpringsBackWithinItsTime) {
  EXPECT_EQ(platform::dipScale(0), 1);
  EXPECT_DOUBLE_EQ(platform::dipScale(TapFeedback::kPressMs), 1 - TapFeedback::kDipDepth);
  EXPECT_EQ(platform::dipScale(TapFeedback::kDipMs), 1);
  double lowest = 1, highest = 1, step = 0;
  // Each whole millisecond is compared with the one before, which catches a jump, and the lowest
  // value kept shows whether the dip goes deeper than it does at kPressMs.
  for (double t = 1; t < TapFeedback::kDipMs; t += 1) {
    const double s = platform::dipScale(t);
    lowest = std::min(lowest, s);
    highest = std::max(highest, s);
    step = std::max(step, std::abs(s - platform::dipScale(t - 1)));
  }
  EXPECT_DOUBLE_EQ(lowest, 1 - TapFeedback::kDipDepth);
  EXPECT_GT(highest, 1.005);  // a spring, not a plain return
  EXPECT_LT(highest, 1.05);
  EXPECT_LT(step, 0.01);  // no jump between two milliseconds
}

TEST(TapFeedback, ATapDipsItsButtonThenNothingIsLeftToDraw) {
  Scene scene([](Scene&) {});
  TapFeedback feedback;
  EXPECT_FALSE(feedback.nextFrameIn(0));
  EffectFrame frame = scene.tapAt(feedback, 1000);
  EXPECT_TRUE(frame.dips.empty());  // the dip starts at 1 at the moment of the tap
  ASSERT_TRUE(feedback.nextFrameIn(1000));
  EXPECT_LE(*feedback.nextFrameIn(1000), TapFeedback::kFrameMs);
  frame = feedback.frameAt(1030);
  ASSERT_EQ(frame.dips.size(), 1u);
  EXPECT_EQ(frame.dips[0].node, scene.button->id());
  EXPECT_LT(frame.dips[0].scale, 1);
  EXPECT_TRUE(frame.sparkles.empty());  // nothing was put on
  EXPECT_TRUE(feedback.nextFrameIn(1100));
  EXPECT_TRUE(feedback.frameAt(1000 + TapFeedback::kDipMs).empty());
  EXPECT_FALSE(feedback.nextFrameIn(1000 + TapFeedback::kDipMs));
}

TEST(TapFeedback, ATapDuringAnEffectIsHandledAtOnceAndRestartsTheDip) {
  Scene scene([](Scene&) {});
  TapFeedback feedback;
  scene.tapAt(feedback, 0);
  scene.tapAt(feedback, 40);
  EXPECT_EQ(scene.taps, 2);
  // Counted from the second tap at 40, this is the bottom of the dip; counted from the first, it
  // would already be 40 ms past it.
  const EffectFrame frame = feedback.frameAt(40 + TapFeedback::kPressMs);
  ASSERT_EQ(frame.dips.size(), 1u);
  EXPECT_DOUBLE_EQ(frame.dips[0].scale, 1 - TapFeedback::kDipDepth);
}

TEST(TapFeedback, OnlyWhatChangesPictureInPlaceSparkles) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> handler;
    bool sparkles;
  } cases[] = {
      {"a garment put on", [](Scene& s) { s.layer->goToFrame(2); }, true},
      {"a tint given",
       [](Scene& s) {
         platform::ColorTransform c;
         c.redOffset = 90;
         s.layer->setColorTransform(c);
       },
       true},
      {"a garment taken off", [](Scene& s) { s.layer->goToFrame(3); }, false},
      {"a panel opened", [](Scene& s) { s.panel->setVisible(true); }, false},
      {"a zoom", [](Scene& s) { s.doll->setScaleX(1.5); }, false},
      {"a move", [](Scene& s) { s.doll->setX(310); }, false},
      {"the button's own picture",
       [](Scene& s) {
         s.button->setTimeline(1, {{1, s.other}});
       },
       false},
  };
  for (const Case& c : cases) {
    Scene scene(c.handler);
    TapFeedback feedback;
    scene.tapAt(feedback, 0);
    bool sparkled = false;
    for (double t = 0; t < 1000; t += TapFeedback::kFrameMs)
      for (const EffectFrame::Sparkle& s : feedback.frameAt(t).sparkles) {
        // With the doll at 100, the 90 by 210 picture ends at x 190 and y 210; the tinted one is
        // smaller and lies within the same bounds.
        sparkled = true;
        // On the layer's new picture (the doll stands at x 100).
        EXPECT_TRUE(s.x >= 100 && s.x <= 190 && s.y >= 0 && s.y <= 210) << c.what;
        EXPECT_GT(s.radius, 0) << c.what;
      }
    EXPECT_EQ(sparkled, c.sparkles) << c.what;
    EXPECT_FALSE(feedback.nextFrameIn(1000)) << c.what;
  }
}

TEST(TapFeedback, ATapThatReachesNoHandlerHasNoFeedback) {
  Scene scene([](Scene&) {});
  TapFeedback feedback;
  // The layer is hit here, at 20, 50 in its own picture, but neither it nor an ancestor has a
  // handler.
  EXPECT_FALSE(platform::tapWithFeedback(scene.root, 120, 50, feedback, 0));    // the doll
  EXPECT_FALSE(platform::tapWithFeedback(scene.root, 1000, 700, feedback, 0));  // nothing
  EXPECT_FALSE(feedback.active());
  EXPECT_FALSE(feedback.nextFrameIn(0));
}

}  // namespace
