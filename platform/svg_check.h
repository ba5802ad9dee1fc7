#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// What drawing a checked picture costs, counted over the picture as it is drawn: every `use`
// drawn again where it is used, a clip path or mask counted wherever it applies.
struct SvgCost {
  std::uint64_t elements = 0;  // elements drawn
  std::uint64_t segments = 0;  // outline segments (a curve or an arc counts as one or a few)
  double reach = 0;            // user units the segments span, summed (see svg::Outline)
  // Rows times edges met per row squared, summed over the shapes, in user units: where edges
  // cross one another row after row, the scan converter's work grows with their square.
  double crossings = 0;
  std::uint64_t stops = 0;   // gradient stops painted
  std::uint64_t layers = 0;  // offscreen layers of the whole picture's size: opacity below 1
  std::uint64_t masks = 0;   // masks applied: a layer each, and a costly one
  int clipDepth = 0;         // deepest nesting of clip paths and masks
  double area = 0;           // user units painted: each element's box, at most the viewBox's area
  // Of the layers, those inside another layer: each is composed onto a second layer of the
  // whole size, which costs several times more than composing onto the raster.
  std::uint64_t nestedLayers = 0;
};

struct SvgCaps {
  std::uint64_t elements = 50000;  // drawn, references followed
  int clipDepth = 4;
  int depth = 64;  // nesting of elements and of references
};

// A picture checked against what package art may hold (docs/package-format.md): SVG elements
// and attributes from a fixed list, by namespace and local name after parsing, values in strict
// grammars with CSS escapes resolved, and references only to elements of the same picture.
struct CheckedSvg {
  std::string svg;    // the checked tree written out again; empty when refused
  std::string fault;  // one line naming the element and what is wrong; empty when admitted
  SvgCost cost;
};

// Pure over its bytes (no file, network or rasteriser): the same check serves every renderer.
[[nodiscard]] CheckedSvg checkSvg(std::string_view bytes, const SvgCaps& caps = {});

}  // namespace platform
