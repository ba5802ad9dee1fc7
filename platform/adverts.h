#pragma once

#include <cstdint>
#include <string>

namespace platform {

// An advert request. Empty: it carries no targeting and no identifier of the user.
struct AdvertRequest {
  std::uint64_t serial = 0;
};

// The full-screen advert service. Set up on Android only; until it is set up, load and show
// return at once without effect.
class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void setUp(void* displaySurface, const std::string& applicationId) = 0;
  virtual void setUpInterstitial(const std::string& unitId) = 0;
  [[nodiscard]] virtual AdvertRequest newRequest() = 0;
  virtual void load(const AdvertRequest& request) = 0;
  virtual void show() = 0;
};

}  // namespace platform
