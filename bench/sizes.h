#pragma once

#include <array>
#include <string>

namespace bench {

// The two surfaces every figure is measured on.
struct Surface {
  int width = 0, height = 0;
  [[nodiscard]] std::string label() const {
    return std::to_string(width) + "x" + std::to_string(height);
  }
};
inline constexpr std::array<Surface, 2> kSurfaces{{{1280, 800}, {2560, 1600}}};

// Registers each group of figures with Google Benchmark.
void registerTapFigures();
void registerFrameFigures();
void registerSwitchFigures();
void registerProcessFigures();

}  // namespace bench
