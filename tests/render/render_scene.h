#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "platform/art.h"
#include "platform/node.h"
#include "platform/render/compositor.h"
#include "platform/stage.h"

namespace rendertest {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << '(' << c.r << ", " << c.g << ", " << c.b << ')';
  }
};

inline std::shared_ptr<const platform::Art> art(const std::string& svg) {
  auto parsed = platform::Art::fromSvg(svg, "test");
  if (!parsed) throw std::runtime_error(parsed.faults().front().line());
  return *parsed;
}

// An empty root on a stage of its own: the compositor draws trees on a stage.
struct StagedRoot {
  platform::Stage stage;
  platform::Node& root = stage.setRoot(std::make_unique<platform::Node>("root"));
};

// A node at (x, y) showing `picture` on its one frame.
inline std::unique_ptr<platform::Node> artNode(const std::string& name,
                                               std::shared_ptr<const platform::Art> picture,
                                               double x = 0, double y = 0) {
  auto node = std::make_unique<platform::Node>(name);
  node->setX(x);
  node->setY(y);
  node->setTimeline(1, {{1, std::move(picture)}});
  return node;
}

// The colour of a device pixel of the (opaque) frame.
inline Rgb pixel(const platform::Compositor& compositor, int x, int y) {
  const platform::Raster& f = compositor.frame();
  const std::uint8_t* p = f.pixels.data() + static_cast<std::size_t>(y) * f.stride + x * 4;
  return {p[2], p[1], p[0]};  // little-endian 0xAARRGGBB
}

}  // namespace rendertest
