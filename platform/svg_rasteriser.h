#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The SVG rasteriser under Art, one per build: librsvg natively (svg_rasteriser_rsvg.cpp),
// resvg in the browser build (web/svg_rasteriser_resvg.cpp).
class SvgPicture {
 public:
  virtual ~SvgPicture() = default;
  // The viewBox: the picture's user space.
  double viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
  bool hasViewBox = false;
  // Draws the viewBox at `scaleX` by `scaleY` device pixels per user unit, with the user point
  // (left, top) on pixel (0, 0), into cleared premultiplied ARGB32 pixels (0xAARRGGBB words,
  // `stride` bytes a row). Not safe to call on one picture from two threads at once.
  virtual void draw(double scaleX, double scaleY, double left, double top, unsigned char* pixels,
                    int width, int height, int stride) const = 0;
};

// Parses an SVG document from memory, with no base location. On failure returns nullptr and
// sets `error` to one line.
std::unique_ptr<SvgPicture> parseSvgPicture(std::string_view svg, std::string& error);

}  // namespace platform
