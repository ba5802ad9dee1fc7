#include "launcher/launcher.h"

#include <string>

#include "launcher/menu_entries.h"
#include "platform/app_notices.h"
#include "platform/game_root.h"
#include "platform/package.h"
#include "platform/package_loader.h"
#include "platform/stage.h"

namespace launcher {

Launcher::Launcher(std::vector<std::unique_ptr<platform::Node>> scene, platform::Services& services)
    : Node("root"), services_(services) {
  for (auto& node : scene) addChild(std::move(node));
  holder = child("holder");
  for (std::string_view entry : kMenuEntries) menuEntries_.push_back(child(entry));

  // 1. Activation notices.
  connections_.push_back(services_.notices.onActivate(this, [this] { Activ(); }));
  connections_.push_back(services_.notices.onDeactivate(this, [this] { Deactiv(); }));
  // 2, 3. The advert service is set up on Android only.
  if (services_.os == "android") {
    services_.adverts.setUp(services_.displaySurface, services_.advertAppId);
    services_.adverts.setUpInterstitial(services_.advertUnitId);
  }
  // 4. The one loader, kept for the whole run.
  detachedLoad_ = services_.makeLoader("Load");
  Load = detachedLoad_.get();
  // 5. The start-up package. Loading is asynchronous: the completion comes after this returns.
  url = std::string(kStartPackage) + std::string(platform::kPackageExtension);
  Load->load(url);
  // 6. Completion handlers, in this order, for every load.
  connections_.push_back(Load->onComplete(this, [this](const platform::LoadCompletion& c) {
    if (c.root) onLoaded(*c.root);
  }));
  connections_.push_back(Load->onComplete(this, [this](const platform::LoadCompletion& c) {
    if (c.root) onLoaded2(*c.root);
  }));
  // 7. The loader goes into the game area (or, with no game area, onto the root).
  (holder ? holder : this)->addChild(std::move(detachedLoad_));
  // 8. Menu taps.
  for (platform::Node* entry : menuEntries_)
    if (entry)
      connections_.push_back(
          entry->connectTap([this](const platform::TapNotice& notice) { clickEvent(notice); }));
}

Launcher::~Launcher() {
  // Ends the running game while the services it refers to still exist.
  if (Load) Load->unload();
}

void Launcher::Activ() {
  myTransform = platform::VolumeSetting{1};
  services_.mixer.apply(myTransform);
}

void Launcher::Deactiv() {
  myTransform = platform::VolumeSetting{0};
  services_.mixer.apply(myTransform);
}

void Launcher::onLoaded(platform::Node& gameRoot) {
  auto* game = dynamic_cast<platform::GameRoot*>(&gameRoot);
  platform::Node* play1 = game ? game->play1() : nullptr;
  if (!play1 || !play1->parent()) return;
  play1->setVisible(false);
  addChild(play1->parent()->removeChild(play1));
}

void Launcher::onLoaded2(platform::Node& gameRoot) {
  auto* game = dynamic_cast<platform::GameRoot*>(&gameRoot);
  platform::Node* play1 = game ? game->play1() : nullptr;
  if (!play1 || play1->parent() != this) return;
  // Out of every scene; the game keeps it alive so that its reference stays valid.
  game->keepDetached(removeChild(play1));
}

void Launcher::clickEvent(const platform::TapNotice& notice) {
  // 1. A new, empty request, and a load for it; no result is awaited.
  adRequest = services_.adverts.newRequest();
  services_.adverts.load(adRequest);
  // 2. Silence.
  services_.mixer.stopAll();
  // 3. The running game ends, and 4. to 6. the loader leaves the game area while the next load
  // starts, then goes back. These change the tree, so they run once this tap is dispatched.
  platform::afterDispatch(*this, [this, file = notice.node->name() +
                                               std::string(platform::kPackageExtension)] {
    Load->unload();
    platform::Node* area = holder ? holder : this;
    detachedLoad_.reset(static_cast<platform::PackageLoader*>(area->removeChild(Load).release()));
    Load->load(file);
    area->addChild(std::move(detachedLoad_));
  });
  // 7. Show the advert; off Android this returns at once.
  services_.adverts.show();
}

}  // namespace launcher
