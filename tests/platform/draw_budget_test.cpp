#include "platform/draw_budget.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/package.h"
#include "tests/support/zip_builder.h"

namespace {

using testsupport::makeZip;
using testsupport::rectSvg;

// A full-stage picture of `layers` translucent rects (each an offscreen layer of the whole
// raster), drawn through `masks` masks.
std::string stageSvg(int masks, int layers = 1) {
  std::string s =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1280 800'><defs>"
      "<mask id='m'><rect width='1280' height='800' fill='white'/></mask></defs>";
  for (int i = 0; i < masks; ++i) s += "<g mask='url(#m)'>";
  for (int i = 0; i < layers; ++i)
    s += "<rect width='1280' height='800' fill='#808080' opacity='0.5'/>";
  for (int i = 0; i < masks; ++i) s += "</g>";
  return s + "</svg>";
}

// A package whose game root holds `count` nodes, node i showing entry art(i).
std::string package(int count, const std::function<std::string(int)>& art,
                    std::map<std::string, std::string> entries) {
  std::string children;
  for (int i = 0; i < count; ++i)
    children += (i ? "," : "") + std::string(R"({"name":"n)") + std::to_string(i) + R"(","art":")" +
                art(i) + "\"}";
  entries["scene.json"] =
      R"({"format":1,"variant":"A","root":{"name":"g","children":[)" + children + "]}}";
  return makeZip(entries);
}

std::string faultsOf(const std::string& bytes) {
  const auto read = platform::readPackage(bytes, "swf1f");
  std::string lines;
  if (!read)
    for (const auto& f : read.faults()) lines += f.line() + "\n";
  return lines;
}

// Each cap refuses the package with its figure and the cap, at the default limits.
TEST(DrawBudget, EachCapRefusesThePackagePastIt) {
  std::string manyRects = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>";
  for (int i = 0; i < 20500; ++i) manyRects += "<rect width='1' height='1'/>";
  manyRects += "</svg>";
  std::map<std::string, std::string> costly;
  for (int i = 0; i < 25; ++i) costly["m" + std::to_string(i) + ".svg"] = stageSvg(0, 7);
  const struct {
    const char* label;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"a picture drawn through two masks",
       package(1, [](int) { return "a.svg"; }, {{"a.svg", stageSvg(2)}}),
       "a.svg: n0: drawing it at the largest zoom costs about"},
      {"many costly pictures",
       package(
           25, [](int i) { return "m" + std::to_string(i) + ".svg"; }, costly),
       "swf1f.dress: drawing all of its art at the largest zoom costs about"},
      {"many elements",
       package(3, [](int i) { return std::to_string(i) + ".svg"; },
               {{"0.svg", manyRects}, {"1.svg", manyRects}, {"2.svg", manyRects}}),
       "swf1f.dress: its art draws 61503 elements (cap 60000)"},
      {"translucent full-stage layers",
       package(13, [](int) { return "s.svg"; }, {{"s.svg", stageSvg(0)}}),
       "swf1f.dress: the art of its nodes covers 13.0 stages (cap 12)"},
      {"many small layers",
       package(401, [](int) { return "r.svg"; }, {{"r.svg", rectSvg(0, 0, 10, 10)}}),
       "swf1f.dress: 401 nodes show art (cap 400)"},
  };
  for (const auto& c : cases)
    EXPECT_NE(faultsOf(c.bytes).find(c.fault), std::string::npos)
        << c.label << " said: " << faultsOf(c.bytes);
  // Just under the caps, the same shapes load.
  EXPECT_EQ(faultsOf(package(12, [](int) { return "s.svg"; }, {{"s.svg", stageSvg(0)}})), "");
  EXPECT_EQ(faultsOf(package(1, [](int) { return "a.svg"; }, {{"a.svg", stageSvg(0, 7)}})), "");
}

// The estimate grows with what the rasteriser does: more pixels at a larger scale, up to the
// largest sprite, and a mask costs far more than a plain layer.
TEST(DrawBudget, EstimateFollowsScaleAndLayers) {
  platform::SvgCost plain;
  plain.elements = 10;
  plain.area = 100 * 100;
  platform::SvgCost masked = plain;
  masked.masks = 1;
  const double area = 100 * 100;
  EXPECT_LT(platform::drawMilliseconds(plain, area, 1), platform::drawMilliseconds(plain, area, 8));
  EXPECT_GT(platform::drawMilliseconds(masked, area, 8),
            5 * platform::drawMilliseconds(plain, area, 8));
  // A layer inside a layer is composed onto a second layer of the whole size: it costs more
  // than one drawn straight onto the picture.
  platform::SvgCost side = plain, nested = plain;
  side.layers = nested.layers = 2;
  nested.nestedLayers = 1;
  EXPECT_GT(
      platform::drawMilliseconds(nested, area, 2) - platform::drawMilliseconds(plain, area, 2),
      1.4 *
          (platform::drawMilliseconds(side, area, 2) - platform::drawMilliseconds(plain, area, 2)));
  // Past the largest sprite only what shows is made: the estimate stops growing.
  EXPECT_NEAR(platform::drawMilliseconds(masked, area, 100),
              platform::drawMilliseconds(masked, area, 1000), 1e-9);
}

// A zoom's first step draws the doll anew: its costliest picture and its nodes' pictures
// summed are capped, each fault naming the figure and the cap; art beside the doll is not
// counted.
TEST(DrawBudget, RescaleCapsTheDollAtTheFirstZoomStep) {
  // A full-stage picture whose cost at scale 2.2 is mostly its `depth` nested layers.
  const auto layered = [](int depth) {
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 400'>";
    for (int i = 0; i < depth; ++i) s += "<g opacity='0.9'>";
    s += "<rect width='400' height='400' fill='#808080'/>";
    for (int i = 0; i < depth; ++i) s += "</g>";
    return s + "</svg>";
  };
  const auto doll = [&](int parts, int depth) {
    std::map<std::string, std::string> entries{{"d.svg", layered(depth)}, {"big.svg", layered(4)}};
    std::string children;
    for (int i = 0; i < parts; ++i)
      children += R"(,{"name":"p)" + std::to_string(i) + R"(","art":"d.svg"})";
    entries["scene.json"] =
        R"({"format":1,"variant":"A","root":{"name":"g","children":[{"name":"back","art":"big.svg"},)"
        R"({"name":"body","children":[)" +
        children.substr(1) + "]}]}}";
    return makeZip(entries);
  };
  const auto faults = [](const std::string& bytes) {
    const auto read = platform::readPackage(bytes, "swf1f");
    std::string lines;
    for (const auto& f : platform::checkRescaleBudget(read->root.children[1], "body", *read,
                                                      platform::PackageLimits{}))
      lines += f.line() + "\n";
    return lines;
  };
  const struct {
    const char* label;
    int parts, depth;
    const char* fault;  // empty: within both caps
  } cases[] = {
      {"a few plain parts", 4, 1, ""},
      {"one part through four nested layers", 1, 4,
       "d.svg: body: drawing it anew at the first zoom step costs about"},
      {"many parts through one layer each", 12, 1,
       "swf1f.dress: body: drawing the doll anew at the first zoom step costs about"},
  };
  for (const auto& c : cases) {
    const std::string said = faults(doll(c.parts, c.depth));
    if (*c.fault == 0)
      EXPECT_EQ(said, "") << c.label;
    else
      EXPECT_NE(said.find(c.fault), std::string::npos) << c.label << " said: " << said;
  }
  // Each part alone is within its cap when only the sum is past.
  EXPECT_EQ(faults(doll(12, 1)).find("drawing it anew"), std::string::npos);
  // The figure names its cap.
  EXPECT_NE(faults(doll(1, 4)).find("(cap 3.2 ms)"), std::string::npos);
  EXPECT_NE(faults(doll(12, 1)).find("(cap 18.0 ms)"), std::string::npos);
}

}  // namespace
