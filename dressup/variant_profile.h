#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace dressup {

// The five settings in which the controller's variants differ. Every operation whose behaviour
// depends on the variant reads this record and nothing else.
struct VariantProfile {
  // Set: lip styles, eye colour and eyeshadow are offered. Clear: the lips category opens the
  // marker `eye_1` and only tints the lips; eyes and eyeshadow are never touched.
  bool faceOptions = true;
  // The router's hair row and both colour schemes colour the layer `eyebrows`.
  bool tintEyebrows = true;
  // The layer `extra02b` exists and follows `extra02` in visibility and tint.
  bool pairedExtra02b = false;
  // Start frames of the layers `tops`, `bottoms` and `dress_3`.
  std::array<int, 3> startFrames{1, 1, 100};
  // The accessory layers shown at start (`extra01` ... `extra06`); the others start hidden.
  std::vector<std::string_view> startAccessories{"extra01"};
};

// The profile of a variant letter ("A" ... "E"), or nullptr for any other name.
[[nodiscard]] const VariantProfile* profileFor(std::string_view variant);

}  // namespace dressup
