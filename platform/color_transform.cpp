#include "platform/color_transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColorTransform ColorTransform::combinedWith(const ColorTransform& outer) const {
  // outer(inner(c)) = (c * m + o) * M + O = c * (m * M) + (o * M + O)
  return ColorTransform{
      redMultiplier * outer.redMultiplier,
      greenMultiplier * outer.greenMultiplier,
      blueMultiplier * outer.blueMultiplier,
      alphaMultiplier * outer.alphaMultiplier,
      redOffset * outer.redMultiplier + outer.redOffset,
      greenOffset * outer.greenMultiplier + outer.greenOffset,
      blueOffset * outer.blueMultiplier + outer.blueOffset,
      alphaOffset * outer.alphaMultiplier + outer.alphaOffset,
  };
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform{}; }

std::uint8_t ColorTransform::apply(std::uint8_t channel, double multiplier, double offset) {
  const double v = std::floor(channel * multiplier + offset);
  // Written so that NaN lands on 0: a comparison with NaN is false, and casting it is undefined.
  if (!(v > 0)) return 0;
  return static_cast<std::uint8_t>(v < 255 ? v : 255.0);
}

}  // namespace platform
