// dressup-web: the app in a browser page. The page (web/app.js) makes the canvas, puts the
// launcher's scene into /content and calls the exported functions below with its events.
#include <emscripten.h>

#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/web_script.h"
#include "launcher/menu_entries.h"
#include "platform/art.h"
#include "platform/package_loader.h"
#include "platform/web/package_fetch.h"
#include "platform/web/web_mixer.h"
#include "platform/web/web_shell.h"

namespace {

// Makes the hit masks of the launcher's pictures on a thread of its own once the first frame is
// up. A picture's mask is otherwise made by the first tap within its bounds, inside that tap: a
// menu entry's took 17-25 ms in the browser, on top of the game switch the tap starts. The
// thread is started with the app (a thread started later may find no worker to run on) and ends
// when the masks are made.
class HitMasks {
 public:
  HitMasks() {
    std::thread([this] {
      std::unique_lock lock(mutex_);
      given_.wait(lock, [this] { return !arts_.empty(); });
      const auto arts = std::move(arts_);
      lock.unlock();
      for (const auto& art : arts) art->makeHitMask();
    }).detach();
  }

  // The pictures of `root`'s tree but those below `skipped` (the game's, which come and go).
  void makeFor(const platform::Node& root, const platform::Node* skipped) {
    std::vector<std::shared_ptr<const platform::Art>> arts;
    collect(root, skipped, arts);
    std::lock_guard lock(mutex_);
    arts_ = std::move(arts);
    given_.notify_one();
  }

 private:
  static void collect(const platform::Node& node, const platform::Node* skipped,
                      std::vector<std::shared_ptr<const platform::Art>>& out) {
    if (&node == skipped) return;
    if (const platform::Art* art = node.art()) out.push_back(art->shared_from_this());
    for (const auto& child : node.children()) collect(*child, skipped, out);
  }

  std::mutex mutex_;
  std::condition_variable given_;
  std::vector<std::shared_ptr<const platform::Art>> arts_;
};

// The app on screen: made by main, alive for the page's life.
struct LiveApp {
  HitMasks hitMasks;
  platform::WebMixer mixer;
  std::unique_ptr<platform::WebShell> shell;
  std::unique_ptr<app::App> app;
};
LiveApp* live = nullptr;

// clang-format off
EM_JS(void, dressup_first_frame, (), { Module.dressupFirstFrame(); });
EM_JS(void, dressup_failed, (const char* message), { Module.dressupFailed(UTF8ToString(message)); });
// Takes the bytes the page fetched ahead for package file `index` (Module.dressupFetched), into
// memory from malloc; null when it holds none.
EM_JS(unsigned char*, dressup_take_fetched, (int index, double* length), {
  const bytes = Module.dressupFetched && Module.dressupFetched[index];
  if (!bytes) return 0;
  delete Module.dressupFetched[index];
  const at = _malloc(Math.max(bytes.length, 1));
  if (!at) return 0;
  new Uint8Array(wasmMemory.buffer).set(bytes, at);
  new Float64Array(wasmMemory.buffer)[length >> 3] = bytes.length;
  return at;
});
// clang-format on

// The package files the menu may load, the start-up game first.
const std::vector<std::string>& packageFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> list{std::string(launcher::kStartPackage) + ".dress"};
    for (std::string_view entry : launcher::kMenuEntries)
      if (entry != launcher::kStartPackage) list.push_back(std::string(entry) + ".dress");
    return list;
  }();
  return files;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void dressup_resize(int width, int height) {
  if (live) live->shell->resize(width, height);
}

// A finger or the mouse's left button went down at canvas pixel (x, y).
EMSCRIPTEN_KEEPALIVE void dressup_tap(double x, double y) {
  if (live) live->shell->tapAtDevice(x, y);
  // Inside the gesture's event, as browsers require, but after the tap: making the audio
  // context takes tens of milliseconds on the first tap, which the tap's answer and the load it
  // starts need not wait for. The tap's own sound waits for it.
  platform::WebMixer::unlock();
}

EMSCRIPTEN_KEEPALIVE void dressup_page_shown(int shown) {
  if (live) live->shell->pageShown(shown != 0);
}

// The packages the menu may load, comma-separated, the start-up game first (the page fetches
// the others ahead and hands each over with dressup_fetched_ahead).
EMSCRIPTEN_KEEPALIVE const char* dressup_package_files() {
  static const std::string files = [] {
    std::string list;
    for (const std::string& file : packageFiles()) list += (list.empty() ? "" : ",") + file;
    return list;
  }();
  return files.c_str();
}

// The page fetched package file `index` of dressup_package_files ahead and put its bytes in
// Module.dressupFetched[index]: the loader's worker reads them when that game is asked for, with
// no request of its own (one answered from the browser's cache took 5-20 ms of a game switch).
EMSCRIPTEN_KEEPALIVE void dressup_fetched_ahead(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= packageFiles().size()) return;
  double length = 0;
  unsigned char* bytes = dressup_take_fetched(index, &length);
  if (!bytes) return;
  platform::web::keepFetched(
      std::filesystem::path(app::kLiveContent) / packageFiles()[static_cast<std::size_t>(index)],
      std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
  std::free(bytes);
}

// The driver on the app on screen (dressup.script with live: true).
EMSCRIPTEN_KEEPALIVE const char* dressup_script_live(const char* text) {
  if (!live) return nullptr;
  const std::string& result = app::runScript(text, live->app->scriptTarget());
  live->shell->drewElsewhere();
  return result.c_str();
}

}  // extern "C"

// Arguments: the canvas size in pixels.
int main(int argc, char** argv) {
  int width = 1280, height = 800;
  if (argc >= 3) {
    width = std::max(1, std::atoi(argv[1]));
    height = std::max(1, std::atoi(argv[2]));
  }
  live = new LiveApp;
  live->shell = std::make_unique<platform::WebShell>(width, height);
  platform::web::setContentUrl(app::kLiveContent, "content");
  app::AppSetup setup;
  setup.content = app::kLiveContent;
  setup.os = platform::realOsName();
  setup.width = width;
  setup.height = height;
  app::ShellParts parts;
  parts.mixer = &live->mixer;
  parts.compositor = &live->shell->compositor();
  parts.wake = live->shell->waker();
  parts.seed = std::random_device{}();
  auto made = app::App::make(setup, std::move(parts));
  if (!made) {
    const std::string error = made.faults().front().line();
    std::cerr << "dressup: " << error << '\n';
    dressup_failed(error.c_str());
    return 1;
  }
  live->app = std::move(*made);
  live->shell->onResized([] { live->app->fitLayout(); });
  // The tap sound is the shell's, at the app's volume: no game sound, never counted.
  if (const std::string& tap = live->app->shellContent().tapSound; !tap.empty())
    live->shell->onTapAnswered([&tap] { live->mixer.playEffect(tap); });
  live->shell->show(live->app->root(), live->app->loader(), live->app->services().notices, [] {
    dressup_first_frame();
    live->hitMasks.makeFor(live->app->root(), &live->app->loader());
  });
  return 0;
}
