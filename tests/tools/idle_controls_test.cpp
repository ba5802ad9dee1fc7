// The package tool's rule for controls that do nothing in Variants B and C.
#include "tools/idle_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Art goes under key 1; with an empty name the node gets no key at all, which differs from a key
// whose art is empty.
platform::NodeDesc node(std::string name, std::string art = {},
                        std::vector<platform::NodeDesc> children = {}) {
  platform::NodeDesc n;
  n.name = std::move(name);
  if (!art.empty()) n.keys.emplace_back(1, std::move(art));
  n.children = std::move(children);
  return n;
}

// A scene with the four idle controls, `drawn` of them carrying art (the last one by a child).
platform::Package scene(std::string variant, bool drawn) {
  platform::Package p;
  p.name = "test";
  p.variant = std::move(variant);
  // btns/eye_2 stays bare either way, while lips and brder/eye_1 keep their art, so an undrawn
  // scene passes only if the check tells controls apart by parent as well as name.
  const std::string art = drawn ? "art/btn.svg" : "";
  p.root =
      node("game", {},
           {node("btns", {}, {node("eye_1", art), node("eye_2"), node("lips", "art/lips.svg")}),
            node("brder", {},
                 {node("eye_2_ok", art), node("eye_2_del", {}, {node("glow", art)}),
                  node("eye_1", "art/marker.svg")})});
  return p;
}

std::vector<std::string> lines(const platform::Faults& faults) {
  std::vector<std::string> out;
  for (const auto& f : faults) out.push_back(f.line());
  return out;
}

TEST(IdleControls, BAndCScenesMayNotDrawTheEyeControls) {
  // Order counts in the comparison: faults follow the tree from btns to brder, the root's own name
  // stays out of the paths, and art on a child is reported at the child.
  const std::vector<std::string> expected{
      "scene.json: btns/eye_1: draws art/btn.svg, but does nothing in Variants B and C; give it "
      "no art",
      "scene.json: brder/eye_2_ok: draws art/btn.svg, but does nothing in Variants B and C; give "
      "it no art",
      "scene.json: brder/eye_2_del/glow: draws art/btn.svg, but does nothing in Variants B and "
      "C; give it no art"};
  for (const char* variant : {"B", "C"}) {
    EXPECT_EQ(lines(tools::checkIdleControls(scene(variant, true))), expected) << variant;
    EXPECT_TRUE(tools::checkIdleControls(scene(variant, false)).empty()) << variant;
  }
}

TEST(IdleControls, OtherVariantsDrawThemFreely) {
  for (const char* variant : {"A", "D", "E"})
    EXPECT_TRUE(tools::checkIdleControls(scene(variant, true)).empty()) << variant;
}

TEST(IdleControls, AKeyWithNoArtDrawsNothing) {
  platform::Package p = scene("B", false);
  // This is btns/eye_1, now with two keys but no art name in either, so having keys is not enough
  // to be a fault.
  p.root.children[0].children[0].keys = {{1, ""}, {5, ""}};
  EXPECT_TRUE(tools::checkIdleControls(p).empty());
}

}  // namespace
