/*
 * Checks how a stage numbers the nodes attached to it, counts their changes, and guards the tree
 * while a tap handler runs. A handler that adds or removes nodes directly gets a logic_error; one
 * that passes the change to afterDispatch has it run once the handler has returned, in the order
 * queued. If the handler throws, the queued changes are dropped. Each test works on a fresh root,
 * panel and button.
 */
#include "platform/stage.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/taps.h"

namespace {

using platform::Node;
using platform::Stage;

// A root with a panel holding a button, on a stage.
struct Staged {
  // Declared first, because the initialisers below attach nodes to it, and destroyed last, after
  // the connections and their handlers.
  Stage stage;
  Node& root = stage.setRoot(std::make_unique<Node>("root"));
  Node* panel = root.addChild(std::make_unique<Node>("panel"));
  Node* button = panel->addChild(std::make_unique<Node>("button"));
  std::vector<platform::Connection> connections;
  // The connection is kept for the life of the fixture, as dropping it would disconnect the
  // handler.
  void onTap(Node* node, std::function<void()> handler) {
    connections.push_back(node->connectTap([handler](const platform::TapNotice&) { handler(); }));
  }
};

TEST(Stage, NumbersItsNodesAndCountsTheirChanges) {
  Staged s;
  auto subtree = std::make_unique<Node>("later");
  Node* leaf = subtree->addChild(std::make_unique<Node>("leaf"));
  EXPECT_EQ(leaf->id(), 0u);  // off every stage
  EXPECT_EQ(leaf->stage(), nullptr);
  s.panel->addChild(std::move(subtree));
  EXPECT_EQ(leaf->stage(), &s.stage);
  const std::set<std::uint64_t> ids{s.root.id(), s.panel->id(), s.button->id(),
                                    s.panel->child("later")->id(), leaf->id()};
  EXPECT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids.count(0), 0u);

  auto before = s.stage.revision();
  leaf->setX(3);
  EXPECT_GT(s.stage.revision(), before);
  // Holding the removed subtree keeps leaf valid for the checks that follow.
  std::unique_ptr<Node> removed = s.panel->removeChild(s.panel->child("later"));
  EXPECT_EQ(leaf->stage(), nullptr);
  before = s.stage.revision();
  leaf->setX(4);  // off the stage: nothing there to redraw
  EXPECT_EQ(s.stage.revision(), before);

  Stage other;  // two stages count apart
  other.setRoot(std::move(removed));
  EXPECT_EQ(leaf->stage(), &other);
  EXPECT_EQ(s.stage.revision(), before);
}

TEST(Stage, AHandlerCannotChangeTheTreesShape) {
  struct Case {
    const char* what;
    std::function<void(Staged&)> change;
  } cases[] = {
      {"remove its own node", [](Staged& t) { (void)t.panel->removeChild(t.button); }},
      {"remove an ancestor", [](Staged& t) { (void)t.root.removeChild(t.panel); }},
      {"add a node", [](Staged& t) { t.root.addChild(std::make_unique<Node>("new")); }},
      {"replace the root", [](Staged& t) { t.stage.setRoot(std::make_unique<Node>("r")); }},
  };
  for (const Case& c : cases) {
    Staged t;
    t.onTap(t.button, [&] { c.change(t); });
    EXPECT_THROW(platform::dispatchTap(*t.button), std::logic_error) << c.what;
    EXPECT_EQ(t.root.find("panel/button"), t.button) << c.what;
    EXPECT_FALSE(t.stage.dispatching()) << c.what;
    // The path check above would miss an added node, so the root must also still have its one
    // child.
    EXPECT_EQ(t.root.children().size(), 1u) << c.what;
  }
}

TEST(Stage, ChangesAHandlerQueuesRunInOrderWhenItReturns) {
  Staged s;
  std::vector<std::string> log;
  std::unique_ptr<Node> taken;
  s.onTap(s.button, [&] {
    platform::afterDispatch(*s.button, [&] {
      log.push_back("take");
      taken = s.panel->removeChild(s.button);  // the handler that asked has returned
    });
    platform::afterDispatch(*s.button, [&] {
      log.push_back("put back");
      s.root.addChild(std::move(taken));
    });
    log.push_back(s.button->parent() == s.panel ? "handler sees the old tree" : "moved early");
  });
  EXPECT_TRUE(platform::dispatchTap(*s.button));
  EXPECT_EQ(log, (std::vector<std::string>{"handler sees the old tree", "take", "put back"}));
  EXPECT_EQ(s.root.find("button"), s.button);

  log.clear();
  // No tap is being dispatched here, so there is nothing to wait for.
  platform::afterDispatch(s.root, [&] { log.push_back("between events"); });
  EXPECT_EQ(log, (std::vector<std::string>{"between events"}));  // runs at once
}

TEST(Stage, AHandlerThatThrowsLeavesTheTreeAsItWas) {
  Staged s;
  s.onTap(s.button, [&] {
    platform::afterDispatch(s.root, [&] { (void)s.root.removeChild(s.panel); });
    throw std::runtime_error("handler failed");
  });
  EXPECT_THROW(platform::dispatchTap(*s.button), std::runtime_error);
  EXPECT_EQ(s.root.find("panel/button"), s.button);
  // The throwing handler goes, so the next tap on the button climbs to the panel's handler and
  // that dispatch ends normally, which is when a change left in the queue would run.
  s.connections.clear();
  s.onTap(s.panel, [] {});
  EXPECT_TRUE(platform::dispatchTap(*s.button));  // the dropped change does not come back
  EXPECT_EQ(s.root.find("panel/button"), s.button);
}

}  // namespace
