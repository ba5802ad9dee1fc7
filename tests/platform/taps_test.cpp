/*
 * Checks how a point finds the node it hits and how a tap then finds its handler. hitTest picks
 * the topmost visible node with paint under the point; dispatchTap climbs from a node to the
 * nearest one with a handler and runs that one alone; tapAt does both. The result tells whether a
 * handler ran.
 */
#include "platform/taps.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/art.h"
#include "tests/support/zip_builder.h"

using platform::Node;

namespace {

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

// Two overlapping buttons inside a panel, over a background.
struct Scene {
  Node root{"root"};
  Node* background = addRect(root, "backs", 0, 0, 200, 200);
  Node* panel = root.addChild(std::make_unique<Node>("panel"));
  Node* lower = addRect(*panel, "lower", 10, 10, 50, 50);
  Node* upper = addRect(*panel, "upper", 30, 30, 50, 50);
  std::vector<std::string> ran;
  std::vector<platform::Connection> connections;
  void connect(Node* node) {
    connections.push_back(node->connectTap([this, node](const platform::TapNotice& n) {
      // Records the connected node, then the node that was hit, so panel<upper is a tap on upper
      // run by panel.
      ran.push_back(node->name() + "<" + n.target->name());
    }));
  }
};

}  // namespace

TEST(Taps, TopmostVisibleNodeUnderThePointWins) {
  Scene s;
  // The point is in both buttons, lower spanning 10 to 60 and upper 30 to 80; the later child is
  // on top.
  EXPECT_EQ(platform::hitTest(s.root, 40, 40), s.upper);
  EXPECT_EQ(platform::hitTest(s.root, 15, 15), s.lower);
  EXPECT_EQ(platform::hitTest(s.root, 150, 150), s.background);
  EXPECT_EQ(platform::hitTest(s.root, 500, 500), nullptr);
}

TEST(Taps, HiddenNodesLetTheTapFallThrough) {
  Scene s;
  s.upper->setVisible(false);
  EXPECT_EQ(platform::hitTest(s.root, 40, 40), s.lower);
  s.panel->setVisible(false);
  EXPECT_EQ(platform::hitTest(s.root, 40, 40), s.background);
  // A tap aimed at a node under a hidden ancestor runs nothing.
  s.connect(s.lower);
  EXPECT_FALSE(platform::dispatchTap(*s.lower));
  EXPECT_TRUE(s.ran.empty());
}

TEST(Taps, NearestConnectedAncestorRunsOnceAndSeesTheHitNode) {
  Scene s;
  s.connect(s.panel);
  s.connect(&s.root);
  // The upper button has no handler, so the tap climbs to panel and stops there, though root has
  // one too.
  EXPECT_TRUE(platform::tapAt(s.root, 40, 40));
  EXPECT_EQ(s.ran, std::vector<std::string>{"panel<upper"});
  s.ran.clear();
  EXPECT_TRUE(platform::tapAt(s.root, 150, 150));
  EXPECT_EQ(s.ran, std::vector<std::string>{"root<backs"});
}

TEST(Taps, TransparentPixelsAndTransformsAreHonoured) {
  Node root("root");
  Node* button = root.addChild(std::make_unique<Node>("button"));
  // A ring: its middle is transparent.
  auto ring = platform::Art::fromSvg(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100' width='100' height='100'>"
      "<circle cx='50' cy='50' r='40' fill='none' stroke='#000' stroke-width='16'/></svg>",
      "ring.svg");
  ASSERT_TRUE(ring) << ring.faults().front().line();
  button->setTimeline(1, {{1, *ring}});
  button->setX(100);
  button->setScaleX(2);
  button->setScaleY(2);
  // In the button's own units this is 50, 10: 40 from the centre, in a stroke that covers radii 32
  // to 48.
  EXPECT_EQ(platform::hitTest(root, 100 + 2 * 50, 2 * 10), button);   // on the ring
  EXPECT_EQ(platform::hitTest(root, 100 + 2 * 50, 2 * 50), nullptr);  // its hole
  EXPECT_EQ(platform::hitTest(root, 50, 100), nullptr);               // left of it
}

TEST(Taps, ConnectionsAreScopedAndSingle) {
  Scene s;
  {
    // Declared before the connection, so it outlives the handler that writes to it.
    std::string ran;
    platform::Connection c =
        s.upper->connectTap([&ran](const platform::TapNotice&) { ran += "a"; });
    EXPECT_THROW((void)s.upper->connectTap([&ran](const platform::TapNotice&) { ran += "b"; }),
                 std::logic_error);
    EXPECT_TRUE(platform::dispatchTap(*s.upper));
    EXPECT_EQ(ran, "a");  // the refused second handler never runs
  }
  // Leaving the block destroyed the connection, and the handler went with it.
  EXPECT_FALSE(s.upper->hasTapHandler());
  EXPECT_FALSE(platform::dispatchTap(*s.upper));
}
