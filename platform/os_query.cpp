/*
 * Maps the platform name SDL reports to a short lowercase one; a name not listed passes through
 * unchanged.
 */
#include <SDL_platform.h>

#include "platform/app_notices.h"

namespace platform {

std::string realOsName() {
  const std::string name = SDL_GetPlatform();
  if (name == "Android") return "android";
  if (name == "Linux") return "linux";
  if (name == "iOS") return "ios";
  if (name == "Mac OS X") return "macos";
  if (name == "Windows") return "windows";
  return name;
}

}  // namespace platform
