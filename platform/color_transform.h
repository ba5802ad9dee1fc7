#pragma once

#include <cstdint>
#include <type_traits>

namespace platform {

// A colour transform: every drawn channel c becomes c * multiplier + offset, limited to 0..255.
// Alpha uses its own pair. Copying one is how a tint is applied: the node keeps its own copy.
struct ColorTransform {
  double redMultiplier = 1;
  double greenMultiplier = 1;
  double blueMultiplier = 1;
  double alphaMultiplier = 1;
  double redOffset = 0;
  double greenOffset = 0;
  double blueOffset = 0;
  double alphaOffset = 0;

  // The transform that draws like this one applied first and then `outer` (an ancestor's).
  [[nodiscard]] ColorTransform combinedWith(const ColorTransform& outer) const;
  [[nodiscard]] bool isIdentity() const;
  // The result for one straight (not premultiplied) channel value.
  [[nodiscard]] static std::uint8_t apply(std::uint8_t channel, double multiplier, double offset);

  friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

static_assert(std::is_trivially_copyable_v<ColorTransform>);

}  // namespace platform
