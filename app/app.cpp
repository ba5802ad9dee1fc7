/*
 * Builds one app and keeps its pieces reachable for shells and scripts. make() constructs the
 * services and the compositor, then takes one of two paths: a single package under a plain root,
 * or the launcher's scene read from disk and turned into the launcher. Both leave root_ and
 * loader_ set for the later calls. A null compositor_ means the app does not draw.
 */
#include "app/app.h"

#include "app/app_setup.h"
#include "dressup/game_factory.h"
#include "launcher/launcher.h"
#include "platform/package_loader.h"

namespace app {

// Members initialise in the order the class declares them, so silentMixer exists before mixer may
// be made over it, and services comes last because it is built from the others.
AppServices::AppServices(std::string os, platform::SoundMixer* shellMixer, void* displaySurface,
                         std::uint64_t seed)
    : mixer(shellMixer ? *shellMixer : silentMixer),
      random(seed),
      services{this->mixer,    adverts,      notices,       random, std::move(os),
               displaySurface, kAdvertAppId, kAdvertUnitId, {}} {}

App::App(const AppSetup& setup, ShellParts& parts)
    : services_(setup.os, parts.mixer, parts.displaySurface, parts.seed), os_(setup.os) {
  // A shell's compositor wins even when draws is false; that flag only decides whether the app
  // makes one itself.
  if (parts.compositor) {
    compositor_ = parts.compositor;
  } else if (setup.draws) {
    ownCompositor_ = std::make_unique<platform::Compositor>(setup.width, setup.height);
    compositor_ = ownCompositor_.get();
  }
  if (parts.advertDisplayed)
    advertCard_ = services_.adverts.onDisplay(this, std::move(parts.advertDisplayed));
}

// Reverse declaration order destroys the tree in stage_ before the app's own compositor and the
// services.
App::~App() = default;

platform::Result<std::unique_ptr<App>> App::make(const AppSetup& setup, ShellParts parts) {
  std::unique_ptr<App> app(new App(setup, parts));
  platform::Services& services = app->services_.services;
  platform::PackageLoader::Prepare prepare;
  if (app->compositor_) prepare = app->compositor_->preparer();
  // Outlives make() inside services.makeLoader, so it copies the content path, wake and prepare.
  // The reference to services stays valid because the App sits on the heap and only its pointer
  // moves.
  const auto makeLoader = [content = setup.content, &services, wake = parts.wake, prepare](
                              std::string name, platform::ControllerFactory factory) {
    auto loader = std::make_unique<platform::PackageLoader>(
        std::move(name), content, std::move(factory), services.mixer, wake);
    if (prepare) loader->setPrepare(prepare);
    return loader;
  };
  const platform::ControllerFactory game =
      [&services](const platform::Package& package,
                  std::vector<std::unique_ptr<platform::Node>> children) {
        return dressup::makeGame(package, std::move(children), services);
      };

  if (!setup.package.empty()) {
    // One package alone: a scene without a variant is shown as it is, with no controller.
    const platform::ControllerFactory sceneOrGame =
        [game](const platform::Package& package,
               std::vector<std::unique_ptr<platform::Node>> children) {
          if (!package.variant.empty()) return game(package, std::move(children));
          auto root = std::make_unique<platform::Node>("root");
          for (auto& child : children) root->addChild(std::move(child));
          return platform::Result<std::unique_ptr<platform::Node>>(std::move(root));
        };
    // On this path launcher_ stays null and layouts_ empty, so fitLayout() does nothing. The load
    // is only started here; finishLoading() sees it through.
    app->root_ = &app->stage_.setRoot(std::make_unique<platform::Node>("root"));
    app->loader_ = static_cast<platform::PackageLoader*>(
        app->root_->addChild(makeLoader("Load", sceneOrGame)));
    if (app->compositor_) app->compositor_->showPackagesIn(app->loader_);
    app->loader_->load(setup.package);
    return app;
  }

  platform::Result<platform::Package> scene =
      platform::readPackageFile(setup.content / kLauncherScene);
  if (!scene) return scene.takeFaults();
  app->shellContent_.tapSound = std::move(scene->tapSound);
  services.makeLoader = [makeLoader, game](std::string name) {
    return makeLoader(std::move(name), game);
  };
  auto launcher =
      std::make_unique<launcher::Launcher>(platform::buildChildren(scene->root, *scene), services);
  // Plain pointers taken before the move stay good: the stage takes over ownership, and the object
  // keeps its address.
  app->loader_ = &launcher->loader();
  app->launcher_ = launcher.get();
  app->root_ = &app->stage_.setRoot(std::move(launcher));
  app->layouts_.emplace(*scene);
  if (app->compositor_) {
    app->compositor_->showPackagesIn(app->loader_);
    if (!scene->backdrop.empty()) app->compositor_->setBackdrop(app->root_->child(scene->backdrop));
    app->fitLayout();
  }
  return app;
}

// portrait_ starts false, so a first 1280x800 surface changes nothing. Going to 800x1280 applies
// the portrait layout if there is one, and a further resize to 600x900 then returns early.
void App::fitLayout() {
  if (!compositor_ || !layouts_) return;
  const platform::PixelRect& surface = compositor_->fit().surface;
  const bool portrait = layouts_->portraitFor(surface.width, surface.height);
  if (portrait == portrait_) return;
  portrait_ = portrait;
  const platform::StageSize stage = layouts_->apply(*root_, portrait);
  compositor_->setStage(stage.width, stage.height);
}

void App::finishLoading() {
  while (loader_->loading()) loader_->deliver(true);
}

platform::Node* App::find(std::string_view path) {
  return platform::findDriverPath(*root_, *loader_, path);
}

bool App::screenshot(const std::string& file) {
  if (!compositor_) return false;
  compositor_->draw(*root_);
  return compositor_->writePng(file);
}

// The screenshot callback holds this, so the target must not be used after the app is gone.
platform::ScriptTarget App::scriptTarget() {
  return platform::ScriptTarget{*root_,
                                *loader_,
                                services_.random,
                                services_.notices,
                                services_.mixer,
                                services_.adverts,
                                os_,
                                [this](const std::string& file) { return screenshot(file); }};
}

}  // namespace app
