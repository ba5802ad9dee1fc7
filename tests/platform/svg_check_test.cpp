/*
 * Checks what checkSvg refuses, what it writes back, and what it counts as the cost of drawing a
 * picture. A refused picture comes back as a fault line with no SVG text; an accepted one has an
 * empty fault, a rewritten text and a cost. The pictures are small strings, wrapped by svg() where
 * the root element itself is not the point, and faults are matched by a part of their text. The
 * cost tests spell out their sums so that each drawn element, segment, stop and layer can be
 * followed.
 */
#include "platform/svg_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A picture 100 units square around `body`, with both namespaces declared.
std::string svg(const std::string& body, const std::string& extra = "") {
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " +
         extra + "viewBox='0 0 100 100' width='100' height='100'>" + body + "</svg>";
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct Case {
  const char* label;
  std::string svg;
  const char* fault;  // a part of the one fault line
};

// Each way the pictures that took the app down reached the rasteriser, and the corners of the
// grammar around them: all refused, each with its element named.
TEST(SvgCheck, RefusesWhatPackageArtMayNotHold) {
  const std::string pngHref = "data:image/png;base64,iVBORw0KGgo=";
  const std::vector<Case> cases = {
      {"convolve filter",
       svg("<filter id='f'><feConvolveMatrix order='21' kernelMatrix='1'/></filter>"
           "<rect width='9' height='9' filter='url(#f)'/>"),
       "<filter> on line 1 is not allowed in package art"},
      {"prefixed image, href split by a newline",
       "<svg:svg xmlns:svg='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
       "viewBox='0 0 9 9'>\n<svg:image width='9' height='9' xlink:href\n='" +
           pngHref + "'/></svg:svg>",
       "<svg:image> on line 3 is not allowed"},
      {"feImage", svg("<filter id='f'><feImage xlink:href\n='" + pngHref + "'/></filter>"),
       "<filter> on line 1"},
      {"prefixed text", svg("<svg:text xmlns:svg='http://www.w3.org/2000/svg'>Hi</svg:text>"),
       "<svg:text> on line 1 is not allowed"},
      {"turbulence", svg("<filter id='t'><feTurbulence numOctaves='10000'/></filter>"), "<filter>"},
      {"marker",
       svg("<marker id='m'><circle r='1'/></marker><path d='M0 0L9 9' marker-mid='url(#m)'/>"),
       "<marker> on line 1 is not allowed"},
      {"marker property", svg("<path d='M0 0L9 9' marker-mid='url(#m)'/>"),
       "<path> on line 1: attribute marker-mid is not allowed"},
      {"pattern", svg("<pattern id='p'/><rect width='9' height='9' style='fill:u\\72l(#p)'/>"),
       "<pattern> on line 1 is not allowed"},
      {"escaped url to a pattern-less id",
       svg("<rect width='9' height='9' style='fill:u\\72l(#p)'/>"),
       "fill refers to #p, which is not a gradient of this picture"},
      {"escaped property name", svg("<rect width='9' height='9' style='f\\69lter:url(#f)'/>"),
       "style property \"filter\" is not allowed"},
      {"escaped semicolon", svg("<rect width='9' height='9' style='fill:red\\3b filter:none'/>"),
       "style property \"filter\" is not allowed"},
      {"important", svg("<rect width='9' height='9' style='fill:red !important'/>"),
       "has a value that is not allowed"},
      {"style sheet", svg("<style>@import url(x.css);</style>"),
       "<style> on line 1 is not allowed"},
      {"script", svg("<script>alert(1)</script>"), "<script> on line 1"},
      {"animation", svg("<rect width='9' height='9'><animate attributeName='x'/></rect>"),
       "<animate> on line 1 is not allowed"},
      {"foreign object", svg("<foreignObject/>"), "<foreignObject> on line 1"},
      {"nested svg", svg("<svg viewBox='0 0 1 1'/>"),
       "<svg> on line 1 is not allowed in that place"},
      {"xinclude",
       svg("<xi:include xmlns:xi='http://www.w3.org/2001/XInclude' href='/etc/passwd'/>"),
       "<xi:include> on line 1 is not allowed"},
      {"no namespace", "<svg viewBox='0 0 9 9'/>", "<svg> on line 1 is not allowed"},
      {"foreign attribute", svg("<g inkscape:label='a' xmlns:inkscape='urn:x'/>"),
       "attribute inkscape:label is not allowed"},
      {"entity", "<!DOCTYPE svg [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>" + svg("&x;"),
       "declares a document type"},
      {"style sheet instruction", "<?xml-stylesheet href='a.css'?>" + svg(""),
       "processing instruction <?xml-stylesheet?>"},
      {"text", svg("<g>hello</g>"), "<g> on line 1 holds text"},
      {"external use", svg("<use xlink:href='other.svg#a'/>"),
       "<use> on line 1: href has a value that is not allowed"},
      {"data use", svg("<use href='data:image/svg+xml,%3Csvg/%3E'/>"),
       "href has a value that is not allowed"},
      {"outside url", svg("<rect width='9' height='9' fill='url(http://example.invalid/#x)'/>"),
       "fill has a value that is not allowed"},
      {"use of a gradient", svg("<linearGradient id='g'/><use xlink:href='#g'/>"),
       "href refers to #g, which is not a shape, group or use"},
      {"use of itself", svg("<g id='a'><use xlink:href='#a'/></g>"),
       "<g> on line 1 is drawn inside itself"},
      {"use bomb",
       svg("<defs><rect id='l0' width='1' height='1'/>" +
           [] {
             std::string s;
             // Each level holds ten uses of the one below, so l1 draws 10 rectangles, l2 100 and
             // l6 a million, far over the limit though the text has just 61 use elements.
             for (int i = 1; i <= 6; ++i)
               s += "<g id='l" + std::to_string(i) + "'>" +
                    repeat("<use xlink:href='#l" + std::to_string(i - 1) + "'/>", 10) + "</g>";
             return s;
           }() +
           "</defs><use xlink:href='#l6'/>"),
       "draws more than 50000 elements"},
      {"clip nesting",
       svg("<clipPath id='c0'><rect width='9' height='9'/></clipPath>" +
           [] {
             std::string s;
             // c1 is clipped by c0, c2 by c1 and so on to c5, which clips the rectangle: paths c0
             // to c5 make the depth of 6.
             for (int i = 1; i <= 5; ++i)
               s += "<clipPath id='c" + std::to_string(i) + "' clip-path='url(#c" +
                    std::to_string(i - 1) + ")'><rect width='9' height='9'/></clipPath>";
             return s;
           }() +
           "<rect width='9' height='9' clip-path='url(#c5)'/>"),
       "nests clip paths and masks 6 deep (at most 4)"},
      {"broken path", svg("<path d='M0 0L9 9 Q'/>"), "<path> on line 1: d has a value"},
      {"far number", svg("<rect width='1e300' height='9'/>"), "width has a value"},
      {"nan transform", svg("<g transform='scale(nan)'/>"), "transform has a value"},
      {"two ids", svg("<g id='a'/><g id='a'/>"), "id a is used twice"},
      {"no viewBox", "<svg xmlns='http://www.w3.org/2000/svg'/>", "<svg> has no viewBox"},
      {"not xml", "<svg", "is not well-formed XML"},
  };
  for (const Case& c : cases) {
    const platform::CheckedSvg checked = platform::checkSvg(c.svg);
    EXPECT_NE(checked.fault.find(c.fault), std::string::npos)
        << c.label << " said: " << checked.fault;
    // A refused picture must hand back no text, so that nothing is left to pass to the rasteriser.
    EXPECT_TRUE(checked.svg.empty()) << c.label;
  }
}

// What the art needs passes, and what goes on to the rasteriser is the checked tree: escapes
// resolved, style merged into attributes, comments gone; checking it again changes nothing.
TEST(SvgCheck, AdmitsTheDrawingGrammarAndWritesWhatItChecked) {
  // Packs in forms that a strict grammar could easily reject: offsets as number and percentage,
  // decimals without a leading zero, a length in px, a paint with a fallback after its url, and
  // arc flags run together, where 0 01 4 4 reads as rotation 0, flags 0 and 1, then the end point
  // 4 4.
  const std::string picture =
      svg("<!-- a comment --><defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'>"
          "<stop offset='0' stop-color='#fff'/><stop offset='100%' style='stop-color:rgb(1,2,3)'/>"
          "</linearGradient><radialGradient id='r' xlink:href='#g' cx='.5' cy='.5' r='.5'/>"
          "<clipPath id='c'><rect width='50' height='50' rx='4'/></clipPath>"
          "<mask id='m'><rect width='100' height='100' fill='white'/></mask>"
          "<path id='p' d='M0 0C1 2 3 4 5 6s1 1 2 2a3 3 0 01 4 4z'/></defs>"
          "<g clip-path='url(#c)' transform='translate(1 2) rotate(30 5 5)' opacity='.5'>"
          "<use xlink:href='#p' x='3'/><ellipse cx='5' cy='5' rx='2' ry='3' "
          "style='f\\69ll: u\\72l(#r) ; stroke:#000;stroke-width:2px'/></g>"
          "<circle cx='9' cy='9' r='3' mask='url(#m)' fill='url(#g) none'/>"
          "<polygon points='0,0 5,0 5,5'/><line x1='0' y1='0' x2='9' y2='9' stroke='red'/>");
  const platform::CheckedSvg checked = platform::checkSvg(picture);
  ASSERT_EQ(checked.fault, "");
  EXPECT_EQ(checked.svg.find('\\'), std::string::npos);
  EXPECT_EQ(checked.svg.find("comment"), std::string::npos);
  EXPECT_EQ(checked.svg.find("style="), std::string::npos);
  EXPECT_NE(checked.svg.find("fill=\"url(#r)\""), std::string::npos) << checked.svg;
  EXPECT_NE(checked.svg.find("stop-color=\"rgb(1,2,3)\""), std::string::npos);
  EXPECT_NE(checked.svg.find("xlink:href=\"#p\""), std::string::npos);
  const platform::CheckedSvg again = platform::checkSvg(checked.svg);
  EXPECT_EQ(again.fault, "");
  EXPECT_EQ(again.svg, checked.svg);
}

// The cost counts the picture as drawn: a used group again for every use, a clip path where it
// applies, every stop of a painted gradient, every outline segment.
TEST(SvgCheck, CostCountsThePictureAsDrawn) {
  // The group two is drawn twice, the second time at double size; the gradient is painted by its
  // square alone, and the clip applies to the last group alone.
  const platform::CheckedSvg checked = platform::checkSvg(
      svg("<defs><linearGradient id='g'><stop offset='0'/><stop offset='1'/><stop offset='1'/>"
          "</linearGradient><clipPath id='c'><rect width='10' height='10'/></clipPath>"
          "<g id='two'><path d='M0 0L10 0L10 10Z'/><path d='M0 0h5v5h-5z' fill='url(#g)'/></g>"
          "</defs><use xlink:href='#two'/><use xlink:href='#two' transform='scale(2)'/>"
          "<g clip-path='url(#c)'><rect width='100' height='100' opacity='0.5'/></g>"));
  ASSERT_EQ(checked.fault, "");
  // Areas are those of bounding boxes: the triangle counts as 10 by 10, not 50, and the last
  // rectangle in full although the clip leaves 10 by 10 of it. The sum is 125 + 500 + 100 + 10000
  // = 10725.
  const platform::SvgCost& cost = checked.cost;
  // svg, 2 x (use, g, 2 paths), g, clipPath, its rect, the rect
  EXPECT_EQ(cost.elements, 1u + 2 * 4 + 4);
  // The triangle is M, L, L, Z and the square M, h, v, h, z, so 9 segments for each of the two
  // uses; the clip's rectangle and the clipped one add 4 each, 26 in all.
  EXPECT_EQ(cost.segments, 2u * (4 + 5) + 4 + 4);
  // Three stops for each time the square is drawn; the definition on its own adds none.
  EXPECT_EQ(cost.stops, 2u * 3);
  EXPECT_EQ(cost.layers, 1u);  // the translucent rect (a clip draws straight through)
  EXPECT_EQ(cost.clipDepth, 1);
  // Triangle 100 + square 25 at scale 1, both again at scale 2 (x4), the clip's 100 and the
  // full-picture rect's 10000.
  EXPECT_DOUBLE_EQ(cost.area, 125 + 4 * 125 + 100 + 10000);
}

// A layer inside another layer is counted apart, wherever the nesting comes from: a group in a
// group, a translucent shape in a translucent group, a used translucent group. Side by side
// layers are not nested.
TEST(SvgCheck, CostCountsLayersInsideLayers) {
  const struct {
    const char* body;
    // The nested number counts layers that lie inside at least one other, each once and not by
    // depth: in the second case the two inner groups give 2, and the plain group between adds
    // nothing. In the fourth, the same group is nested through one use and free-standing through
    // the other. Full opacity makes no layer, so the inner group of the last case is not nested.
    std::uint64_t layers, nested;
  } cases[] = {
      {"<g opacity='0.5'/><g opacity='0.5'/><rect width='1' height='1' opacity='50%'/>", 3, 0},
      {"<g opacity='0.5'><g><g opacity='0.9'><g opacity='0.9'/></g></g></g>", 3, 2},
      {"<g opacity='0.5'><rect width='1' height='1' opacity='0.5'/></g>", 2, 1},
      {"<defs><g id='t' opacity='0.5'/></defs><g opacity='0.5'><use xlink:href='#t'/></g>"
       "<use xlink:href='#t'/>",
       3, 1},
      {"<g opacity='1'><g opacity='0.5'/></g>", 1, 0},
  };
  for (const auto& c : cases) {
    const platform::CheckedSvg checked = platform::checkSvg(svg(c.body));
    ASSERT_EQ(checked.fault, "") << c.body;
    EXPECT_EQ(checked.cost.layers, c.layers) << c.body;
    EXPECT_EQ(checked.cost.nestedLayers, c.nested) << c.body;
  }
}

}  // namespace
