/*
 * Counts the advert calls it gets and displays an advert only after both set-up steps, in order,
 * and a load.
 */
#include "platform/stand_in_adverts.h"

namespace platform {

void StandInAdverts::setUp(void*, const std::string&) { counts_.setUp = true; }

void StandInAdverts::setUpInterstitial(const std::string&) {
  if (counts_.setUp) counts_.interstitialSetUp = true;
}

AdvertRequest StandInAdverts::newRequest() {
  ++counts_.requests;
  return AdvertRequest{static_cast<std::uint64_t>(counts_.requests)};
}

void StandInAdverts::load(const AdvertRequest&) {
  ++counts_.loads;
  if (counts_.interstitialSetUp) loaded_ = true;
}

void StandInAdverts::show() {
  ++counts_.shows;
  if (!loaded_) return;
  // Cleared before the signal, so a load gives one display at most.
  loaded_ = false;
  ++counts_.displayed;
  displayed_.emit();
}

}  // namespace platform
