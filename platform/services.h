#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class AdvertService;
class AppNotices;
class PackageLoader;
class RandomSource;
class SoundMixer;

// What the platform hands to the launcher and the games: references to its services, the
// answer of the OS query and the build's advert identifiers.
struct Services {
  SoundMixer& mixer;
  AdvertService& adverts;
  AppNotices& notices;
  RandomSource& random;
  std::string os;                  // "android" on Android
  void* displaySurface = nullptr;  // handed to the advert service
  std::string advertAppId;
  std::string advertUnitId;
  // Makes the package loader node (named `name`) for games.
  std::function<std::unique_ptr<PackageLoader>(std::string name)> makeLoader;
};

}  // namespace platform
