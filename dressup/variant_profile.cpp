/*
 * Looks up a variant's settings in a fixed table, which is built on the first call and shared by
 * all later ones.
 */
#include "dressup/variant_profile.h"

#include <utility>

namespace dressup {

const VariantProfile* profileFor(std::string_view variant) {
  // faceOptions, tintEyebrows, pairedExtra02b, startFrames, startAccessories.
  static const std::array<std::pair<std::string_view, VariantProfile>, 5> kProfiles{{
      {"A", {true, true, false, {1, 1, 100}, {"extra01"}}},
      {"B", {false, false, false, {1, 1, 100}, {"extra01"}}},
      {"C", {false, true, false, {1, 1, 100}, {"extra01"}}},
      {"D", {true, true, true, {1, 1, 100}, {"extra01"}}},
      {"E", {true, true, false, {100, 100, 1}, {"extra01", "extra04"}}},
  }};
  // The match is exact, so "a" or an empty name falls through to nullptr.
  for (const auto& [letter, profile] : kProfiles)
    if (letter == variant) return &profile;
  return nullptr;
}

}  // namespace dressup
