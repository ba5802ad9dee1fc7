#include "platform/render/compositor.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "tests/render/render_scene.h"
#include "tests/support/zip_builder.h"

namespace {

using platform::ColorTransform;
using platform::Compositor;
using platform::Node;
using rendertest::Rgb;
using testsupport::rectSvg;

ColorTransform offsets(double r, double g, double b) {
  ColorTransform c;
  c.redOffset = r;
  c.greenOffset = g;
  c.blueOffset = b;
  return c;
}

const Rgb kWhiteStage{255, 255, 255};

// The colour a full-stage rectangle of `fill` takes through `color` (its own) under a parent
// with `parentColor`.
Rgb drawnThrough(const std::string& fill, const ColorTransform& color,
                 const ColorTransform& parentColor = {}) {
  rendertest::StagedRoot staged;
  Node& root = staged.root;
  Node* parent = root.addChild(std::make_unique<Node>("parent"));
  parent->setColorTransform(parentColor);
  Node* layer = parent->addChild(
      rendertest::artNode("layer", rendertest::art(rectSvg(0, 0, 1280, 800, fill))));
  layer->setColorTransform(color);
  Compositor compositor(128, 80);
  compositor.draw(root);
  return rendertest::pixel(compositor, 64, 40);
}

TEST(CompositorColour, EachChannelBecomesChannelTimesMultiplierPlusOffsetClamped) {
  ColorTransform half;
  half.redMultiplier = half.greenMultiplier = half.blueMultiplier = 0.5;
  half.redOffset = 10;
  ColorTransform halfAlpha;
  halfAlpha.alphaMultiplier = 0.5;  // alpha 255 -> 127, over the white stage
  struct Case {
    const char* fill;
    ColorTransform color, parent;
    Rgb expected;
  } cases[] = {
      {"#808080", offsets(139, 0, 0), {}, {255, 128, 128}},
      {"#000000", offsets(139, 0, 0), {}, {139, 0, 0}},
      {"#ffffff", offsets(-180, -180, -180), {}, {75, 75, 75}},
      {"#c86432", half, {}, {110, 50, 25}},
      {"#000000", halfAlpha, {}, {128, 128, 128}},
      {"#000000", offsets(50, 0, 0), offsets(50, 0, 20), {100, 0, 20}},  // with an ancestor's
  };
  for (const Case& c : cases)
    EXPECT_EQ(drawnThrough(c.fill, c.color, c.parent), c.expected) << c.fill;
}

TEST(CompositorColour, AppliedCopyIgnoresLaterWritesToItsSource) {
  rendertest::StagedRoot staged;
  Node& root = staged.root;
  Node* layer = root.addChild(
      rendertest::artNode("layer", rendertest::art(rectSvg(0, 0, 1280, 800, "#000000"))));
  ColorTransform cl = offsets(139, 0, 0);
  layer->setColorTransform(cl);
  cl.redOffset = 0;
  cl.blueOffset = 255;
  Compositor compositor(128, 80);
  compositor.draw(root);
  EXPECT_EQ(rendertest::pixel(compositor, 64, 40), (Rgb{139, 0, 0}));
}

TEST(Compositor, HiddenNodeOrHiddenAncestorDrawsNothing) {
  rendertest::StagedRoot staged;
  Node& root = staged.root;
  Node* group = root.addChild(std::make_unique<Node>("group"));
  Node* red = group->addChild(
      rendertest::artNode("red", rendertest::art(rectSvg(0, 0, 640, 800, "#ff0000"))));
  Node* blue = root.addChild(
      rendertest::artNode("blue", rendertest::art(rectSvg(640, 0, 640, 800, "#0000ff"))));
  Compositor compositor(128, 80);
  red->setVisible(false);
  blue->setVisible(false);
  compositor.draw(root);
  EXPECT_EQ(rendertest::pixel(compositor, 32, 40), kWhiteStage);
  EXPECT_EQ(rendertest::pixel(compositor, 96, 40), kWhiteStage);
  red->setVisible(true);
  group->setVisible(false);
  compositor.draw(root);
  EXPECT_EQ(rendertest::pixel(compositor, 32, 40), kWhiteStage);
  group->setVisible(true);
  compositor.draw(root);
  EXPECT_EQ(rendertest::pixel(compositor, 32, 40), (Rgb{255, 0, 0}));
}

TEST(Compositor, FitsStageWithBarsAndMapsPointsBothWays) {
  rendertest::StagedRoot staged;
  Node& root = staged.root;
  root.addChild(rendertest::artNode("bg", rendertest::art(rectSvg(0, 0, 1280, 800, "#00ff00"))));
  Compositor compositor(1600, 800);  // wider than the stage: bars left and right
  compositor.draw(root);
  const auto bar = Compositor::kBarColour;
  const Rgb barRgb{static_cast<int>(bar >> 16 & 0xFF), static_cast<int>(bar >> 8 & 0xFF),
                   static_cast<int>(bar & 0xFF)};
  EXPECT_EQ(rendertest::pixel(compositor, 159, 400), barRgb);
  EXPECT_EQ(rendertest::pixel(compositor, 160, 400), (Rgb{0, 255, 0}));
  EXPECT_EQ(rendertest::pixel(compositor, 1439, 400), (Rgb{0, 255, 0}));
  EXPECT_EQ(rendertest::pixel(compositor, 1440, 400), barRgb);
  const auto stage = compositor.deviceToStage(160 + 640, 400);
  EXPECT_DOUBLE_EQ(stage.x, 640);
  EXPECT_DOUBLE_EQ(stage.y, 400);
  const auto device = compositor.stageToDevice(stage.x, stage.y);
  EXPECT_DOUBLE_EQ(device.x, 800);
}

// The backdrop's art fills the surface around the stage; everything else stays on the stage,
// and a stage of another size (a portrait layout) fits the same way.
TEST(Compositor, TheBackdropFillsAroundTheStageAndNothingElseDoes) {
  rendertest::StagedRoot staged;
  Node& root = staged.root;
  Node* bg = root.addChild(
      rendertest::artNode("bg", rendertest::art(rectSvg(-1000, -1000, 3280, 2800, "#00ff00"))));
  root.addChild(
      rendertest::artNode("spill", rendertest::art(rectSvg(-400, 0, 2080, 100, "#ff0000"))));
  Compositor compositor(1000, 1000);  // the stage is 1000 x 625 at y 187
  const auto bar = Compositor::kBarColour;
  const Rgb barRgb{static_cast<int>(bar >> 16 & 0xFF), static_cast<int>(bar >> 8 & 0xFF),
                   static_cast<int>(bar & 0xFF)};
  compositor.draw(root);
  EXPECT_EQ(rendertest::pixel(compositor, 500, 100), barRgb);
  compositor.setBackdrop(bg);
  compositor.draw(root);
  EXPECT_EQ(rendertest::pixel(compositor, 500, 100), (Rgb{0, 255, 0}));
  EXPECT_EQ(rendertest::pixel(compositor, 500, 185), (Rgb{0, 255, 0}));  // the spill stays in
  EXPECT_EQ(rendertest::pixel(compositor, 500, 190), (Rgb{255, 0, 0}));
  EXPECT_EQ(rendertest::pixel(compositor, 500, 900), (Rgb{0, 255, 0}));

  compositor.resize(800, 1280);
  compositor.setStage(800, 960);
  compositor.draw(root);
  EXPECT_EQ(compositor.fit().stage, (platform::PixelRect{0, 160, 800, 960}));
  EXPECT_EQ(rendertest::pixel(compositor, 400, 100), (Rgb{0, 255, 0}));
  EXPECT_EQ(rendertest::pixel(compositor, 400, 170), (Rgb{255, 0, 0}));
  const auto stage = compositor.deviceToStage(400, 160 + 480);
  EXPECT_DOUBLE_EQ(stage.y, 480);
}

// Art drawn at a scale must be rasterised at that scale: edges stay sharp, and mirrored or
// partly visible huge pictures land where they belong.
TEST(Compositor, RasterisesAtDrawnScaleMirroredAndInPartsWhenHuge) {
  // Left half red, right half blue.
  const std::string halves =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 10' width='100' height='10'>"
      "<rect width='50' height='10' fill='#ff0000'/><rect x='50' width='50' height='10' "
      "fill='#0000ff'/></svg>";
  const std::string hugeHalves =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4000 4000' width='4000' "
      "height='4000'><rect width='2000' height='4000' fill='#ff0000'/><rect x='2000' "
      "width='2000' height='4000' fill='#0000ff'/></svg>";
  struct Case {
    const std::string* svg;
    double x, scaleX, scaleY;
    int probeX;  // device column probed (row 5 of a 2560 x 1600 surface, stage scale 2)
    Rgb expected;
  } cases[] = {
      {&halves, 0, 4, 4, 399, {255, 0, 0}},     // 50 units * 4 * 2 = 400 px of red
      {&halves, 0, 4, 4, 400, {0, 0, 255}},     // the edge is sharp at the drawn scale
      {&halves, 400, -4, 4, 399, {0, 0, 255}},  // mirrored: blue comes first
      {&halves, 400, -4, 4, 400, {255, 0, 0}},
      {&hugeHalves, -1800, 1, 1, 399, {255, 0, 0}},  // 2000 - 1800 units = 200 * 2 px of red
      {&hugeHalves, -1800, 1, 1, 400, {0, 0, 255}},
      {&hugeHalves, -7600, 4, 4, 799, {255, 0, 0}},  // 16000 units a side: drawn in parts
      {&hugeHalves, -7600, 4, 4, 800, {0, 0, 255}},
      {&hugeHalves, 8400, -4, 4, 799, {0, 0, 255}},
      {&hugeHalves, 8400, -4, 4, 800, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    rendertest::StagedRoot staged;
    Node& root = staged.root;
    Node* node = root.addChild(rendertest::artNode("art", rendertest::art(*c.svg), c.x, 0));
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    Compositor compositor(2560, 1600);
    compositor.draw(root);
    EXPECT_EQ(rendertest::pixel(compositor, c.probeX, 5), c.expected)
        << "x " << c.x << " scale " << c.scaleX << " column " << c.probeX;
  }
}

// The strongest check of damage tracking: after every change, the incremental frame equals the
// frame a fresh compositor draws, and a small change redraws a small part.
TEST(Compositor, IncrementalRedrawEqualsFullRedraw) {
  rendertest::StagedRoot staged;
  Node& root = staged.root;
  auto shape = [](const char* fill, double w, double h) {
    return rendertest::art(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " + std::to_string(w) + ' ' +
        std::to_string(h) + "' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
        "'><ellipse cx='" + std::to_string(w / 2) + "' cy='" + std::to_string(h / 2) + "' rx='" +
        std::to_string(w / 2) + "' ry='" + std::to_string(h / 2) + "' fill='" + fill +
        "' fill-opacity='0.8'/></svg>");
  };
  root.addChild(rendertest::artNode("bg", rendertest::art(rectSvg(0, 0, 1280, 800, "#405060"))));
  Node* doll = root.addChild(std::make_unique<Node>("doll"));
  doll->setX(300);
  Node* a = doll->addChild(rendertest::artNode("a", shape("#c03030", 300, 400), 0, 100));
  Node* b = doll->addChild(rendertest::artNode("b", shape("#30c030", 200, 200), 150, 250));
  Node* c = root.addChild(rendertest::artNode("c", shape("#3030c0", 100, 100), 900, 600));
  auto otherFrame = shape("#e0e020", 120, 60);
  b->setTimeline(2, {{1, shape("#30c030", 200, 200)}, {2, otherFrame}});

  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"tint", [&] { a->setColorTransform(offsets(100, -50, 20)); }},
      {"frame", [&] { b->goToFrame(2); }},
      {"move", [&] { c->setX(620.5), c->setY(350); }},
      {"zoom", [&] { doll->setScaleX(1.3), doll->setScaleY(1.3); }},
      {"hide", [&] { a->setVisible(false); }},
      {"show and move away", [&] { a->setVisible(true), doll->setX(510); }},
      {"restack", [&] { root.addChild(root.removeChild(doll)); }},
      {"mirror", [&] { c->setScaleX(-1); }},
      {"ancestor tint", [&] { doll->setColorTransform(offsets(-60, 0, 60)); }},
      {"off stage", [&] { c->setX(1400); }},
      {"remove", [&] { doll->removeChild(b); }},
  };
  Compositor incremental(640, 400);
  incremental.draw(root);
  for (const auto& [what, change] : steps) {
    change();
    incremental.draw(root);
    Compositor fresh(640, 400);
    fresh.draw(root);
    EXPECT_TRUE(incremental.frame().pixels == fresh.frame().pixels) << "after " << what;
    incremental.draw(root);
    EXPECT_TRUE(incremental.lastDamage().empty()) << "a second draw with no change, " << what;
  }
  c->setX(900);
  incremental.draw(root);
  std::int64_t redrawn = 0;
  for (const auto& r : incremental.lastDamage()) redrawn += r.area();
  EXPECT_GT(redrawn, 0);
  EXPECT_LT(redrawn, 640 * 400 / 10) << "moving one small picture redraws little";
}

// A doll of two pictures, a skin and a top on it, for the zoom tests.
Node* addDoll(Node& root) {
  Node* doll = root.addChild(std::make_unique<Node>("doll"));
  doll->setX(200);
  doll->addChild(rendertest::artNode("skin", rendertest::art(rectSvg(0, 0, 300, 400, "#a06040"))));
  doll->addChild(rendertest::artNode("top", rendertest::art(rectSvg(20, 80, 260, 120, "#3050a0"))));
  return doll;
}

// A zoom goes on the way it went: after two steps the sprites of the third are made ahead, off
// the redraw path, and the frame is the same as one drawn from scratch.
TEST(Compositor, MakesTheNextZoomStepAhead) {
  rendertest::StagedRoot staged;
  Node& root = staged.root;
  Node* doll = addDoll(root);
  Compositor compositor(640, 400);
  compositor.draw(root);
  EXPECT_EQ(compositor.lastMade(), 2u);
  auto zoom = [&](double scale) {
    doll->setScaleX(scale);
    doll->setScaleY(scale);
    compositor.draw(root);
  };
  zoom(1.1);
  EXPECT_EQ(compositor.lastMade(), 2u) << "the first step is new";
  for (double scale : {1.2, 1.3, 1.4}) {
    compositor.settle();
    zoom(scale);
    EXPECT_EQ(compositor.lastMade(), 0u) << "step to " << scale << " was made ahead";
    Compositor fresh(640, 400);
    fresh.draw(root);
    EXPECT_TRUE(compositor.frame().pixels == fresh.frame().pixels) << scale;
  }
  compositor.settle();
  zoom(1.3);  // a turn back is not guessed, but that scale is cached
  EXPECT_EQ(compositor.lastMade(), 0u);
  compositor.settle();
  doll->setX(250);  // a move changes no scale: nothing is made ahead or again
  compositor.draw(root);
  EXPECT_EQ(compositor.lastMade(), 0u);
}

// A node that guesses its next scale has its subtree made at that scale between draws, tinted
// as it will show: the change then makes nothing, and draws what a fresh compositor draws.
TEST(Compositor, MakesAGuessedScaleAhead) {
  rendertest::StagedRoot staged;
  Node& root = staged.root;
  Node* doll = addDoll(root);
  Node* top = doll->child("top");
  ColorTransform tint;
  tint.redMultiplier = 0.5;
  tint.greenOffset = 40;
  top->setColorTransform(tint);
  doll->setScaleAhead(1.1, 1.1);
  Compositor compositor(640, 400);
  compositor.draw(root);
  // Each step guesses the next, as a zoom button does: 1.25 is no equal step on from 1.1.
  for (auto [scale, guess] : {std::pair{1.1, 1.25}, std::pair{1.25, 0.0}}) {
    compositor.settle();
    doll->setScaleX(scale);
    doll->setScaleY(scale);
    doll->setScaleAhead(guess, guess);
    compositor.draw(root);
    EXPECT_EQ(compositor.lastMade(), 0u) << "scale " << scale << " was made ahead";
    Compositor fresh(640, 400);
    fresh.draw(root);
    EXPECT_TRUE(compositor.frame().pixels == fresh.frame().pixels) << scale;
  }
  compositor.settle();
  doll->setScaleX(1.6);  // nothing guessed, and no equal step of a zoom: the scale is new
  doll->setScaleY(1.6);
  compositor.draw(root);
  EXPECT_EQ(compositor.lastMade(), 2u);
}

TEST(Compositor, WritesStraightRgbaPng) {
  rendertest::StagedRoot staged;
  Node& root = staged.root;
  Node* layer = root.addChild(
      rendertest::artNode("layer", rendertest::art(rectSvg(0, 0, 1280, 800, "#336699"))));
  (void)layer;
  Compositor compositor(64, 40);
  compositor.draw(root);
  const auto path = std::filesystem::temp_directory_path() / "compositor_test_shot.png";
  ASSERT_TRUE(compositor.writePng(path.string()));
  EXPECT_FALSE(compositor.writePng("/nonexistent-folder/shot.png"));

  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(file);
  spng_ctx* ctx = spng_ctx_new(0);
  spng_set_png_file(ctx, file);
  spng_ihdr ihdr{};
  ASSERT_EQ(spng_get_ihdr(ctx, &ihdr), 0);
  EXPECT_EQ(ihdr.width, 64u);
  EXPECT_EQ(ihdr.height, 40u);
  std::vector<unsigned char> rgba(64 * 40 * 4);
  ASSERT_EQ(spng_decode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, 0), 0);
  spng_ctx_free(ctx);
  std::fclose(file);
  std::filesystem::remove(path);
  const unsigned char* p = &rgba[(20 * 64 + 32) * 4];
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0x33, 0x66, 0x99, 255}));
}

}  // namespace

// What composing a scene blends is measured on its sprites: a translucent layer counts its
// whole area, an opaque one nothing, a hidden one nothing; past the cap the preparer refuses.
TEST(CompositorBlending, CountsTranslucentPixelsInStagesAndRefusesPastTheCap) {
  const auto full = [](const std::string& fill, double alpha, bool visible) {
    auto node = rendertest::artNode("layer", rendertest::art(rectSvg(0, 0, 1280, 800, fill)));
    ColorTransform c;
    c.alphaMultiplier = alpha;
    node->setColorTransform(c);
    node->setVisible(visible);
    return node;
  };
  struct Case {
    const char* what;
    std::string fill;
    double alpha;
    bool visible;
    double stages;
  } cases[] = {
      {"opaque", "#336699", 1, true, 0},
      {"translucent through its node", "#336699", 0.5, true, 1},
      {"translucent in its art", "rgba(51,102,153,0.5)", 1, true, 1},
      {"hidden", "#336699", 0.5, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<Node>> scene;
    scene.push_back(full(c.fill, c.alpha, c.visible));
    scene.push_back(full(c.fill, c.alpha, c.visible));
    Compositor compositor(256, 160);
    EXPECT_NEAR(compositor.blendedStages(scene), 2 * c.stages, 0.05) << c.what;
    const platform::Faults refused = compositor.preparer(1.5)(scene);
    if (c.stages == 0) {
      EXPECT_TRUE(refused.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(refused.size(), 1u) << c.what;
    EXPECT_EQ(refused[0].reason,
              "composing its scene blends 2.00 stages of translucent pixels (cap 1.50): too many "
              "translucent layers")
        << c.what;
  }
}
