#pragma once

#include <memory>
#include <vector>

#include "platform/adverts.h"
#include "platform/node.h"
#include "platform/services.h"
#include "platform/sound.h"

namespace platform {
class PackageLoader;
}

namespace launcher {

// The app's root: the menu of twenty entries and the game area `holder`, in which the one
// package loader `Load` shows the running game.
class Launcher final : public platform::Node {
 public:
  // `scene` is the launcher scene's nodes (holder, swf1f ... swf20f and any decoration).
  Launcher(std::vector<std::unique_ptr<platform::Node>> scene, platform::Services& services);
  ~Launcher() override;

  [[nodiscard]] platform::PackageLoader& loader() const { return *Load; }

 private:
  void Activ();
  void Deactiv();
  void onLoaded(platform::Node& gameRoot);
  void onLoaded2(platform::Node& gameRoot);
  void clickEvent(const platform::TapNotice& notice);

  platform::Services& services_;
  platform::Node* holder = nullptr;
  std::vector<platform::Node*> menuEntries_;  // swf1f ... swf20f
  std::unique_ptr<platform::PackageLoader> detachedLoad_;  // owns Load while it is out of holder
  platform::PackageLoader* Load = nullptr;
  std::string url;
  platform::AdvertRequest adRequest;
  platform::VolumeSetting myTransform;
  std::vector<platform::Connection> connections_;
};

}  // namespace launcher
