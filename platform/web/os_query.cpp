#include "platform/app_notices.h"

namespace platform {

// A browser is its own system: no advert service is set up there, as on every system but Android.
std::string realOsName() { return "web"; }

}  // namespace platform
