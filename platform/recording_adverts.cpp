/*
 * Records advert calls as counts and ids; a load takes hold only after setUp and then
 * setUpInterstitial, and the next show uses it up.
 */
#include "platform/recording_adverts.h"

namespace platform {

void RecordingAdverts::setUp(void*, const std::string& applicationId) {
  counts_.setUp = true;
  applicationId_ = applicationId;
}

void RecordingAdverts::setUpInterstitial(const std::string& unitId) {
  if (!counts_.setUp) return;
  counts_.interstitialSetUp = true;
  unitId_ = unitId;
}

AdvertRequest RecordingAdverts::newRequest() {
  ++counts_.requests;
  return AdvertRequest{static_cast<std::uint64_t>(counts_.requests)};
}

void RecordingAdverts::load(const AdvertRequest&) {
  ++counts_.loads;
  if (counts_.interstitialSetUp) loaded_ = true;
}

void RecordingAdverts::show() {
  ++counts_.shows;
  if (!loaded_) return;
  // Cleared before the signal, so a load made by a handler still counts for the next show.
  loaded_ = false;
  ++counts_.displayed;
  displayed_.emit();
}

}  // namespace platform
