#pragma once

#include <utility>

#include "platform/adverts.h"
#include "platform/signal.h"

namespace platform {

// What the stand-in was asked and did, as the script driver's dump reports it.
struct AdvertCounts {
  bool setUp = false;
  bool interstitialSetUp = false;
  int requests = 0;
  int loads = 0;
  int shows = 0;
  int displayed = 0;
};

// The advert service as this build has it: no provider is linked, so it records every call.
// It is set up only when asked (the launcher asks on Android alone); until then load and show
// return at once. Set up, a show "displays" an advert: the window shell draws a full-screen
// card for it that a tap closes.
class StandInAdverts final : public AdvertService {
 public:
  void setUp(void* displaySurface, const std::string& applicationId) override;
  void setUpInterstitial(const std::string& unitId) override;
  [[nodiscard]] AdvertRequest newRequest() override;
  void load(const AdvertRequest& request) override;
  void show() override;
  [[nodiscard]] AdvertCounts counts() const { return counts_; }

  // Called when an advert is displayed (set by the window shell to draw its card).
  template <class Owner, class F>
  [[nodiscard]] Connection onDisplay(const Owner* owner, F&& handler) {
    return displayed_.connect(owner, std::forward<F>(handler));
  }

 private:
  AdvertCounts counts_;
  bool loaded_ = false;
  Signal<> displayed_;
};

}  // namespace platform
