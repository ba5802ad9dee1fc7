#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// How many elements drawing an SVG document walks once its references are followed: every
// element counts once for each place it is drawn, and a reference to another element
// (`href="#id"`, `url(#id)` in an attribute or a style) counts the whole of its target again,
// so a document that uses a group that uses a group ... counts what it really costs. Counting
// stops at `cap`; a document that does not parse counts 0 (the SVG reader rejects it anyway).
[[nodiscard]] std::uint64_t svgDrawnElements(std::string_view svg, std::uint64_t cap);

}  // namespace platform
