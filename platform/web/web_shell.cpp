#include "platform/web/web_shell.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include "platform/app_notices.h"
#include "platform/node.h"
#include "platform/package_loader.h"
#include "platform/render/placement.h"

namespace platform {

namespace {

WebShell* theShell = nullptr;

// clang-format off
// Copies one rectangle of straight RGBA bytes onto the page's canvas.
EM_JS(void, dressup_put_pixels, (const unsigned char* rgba, int x, int y, int width, int height), {
  const bytes = new Uint8ClampedArray(width * height * 4);
  bytes.set(new Uint8Array(wasmMemory.buffer, rgba, width * height * 4));
  Module.dressupCanvasContext().putImageData(new ImageData(bytes, width, height), x, y);
});
// Tells the page a frame is on the canvas (its benchmarks time taps by it).
EM_JS(void, dressup_frame_drawn, (int loading, int shows), {
  if (Module.dressupFrameDrawn) Module.dressupFrameDrawn(loading !== 0, shows !== 0);
});
// clang-format on

EM_BOOL onAnimationFrame(double, void*) {
  if (theShell) theShell->drawFrame();
  return EM_FALSE;  // one frame only: the next is asked for when something changes
}

void deliverOnMainThread() {
  if (theShell) theShell->deliverLoads();
}

}  // namespace

WebShell::WebShell(int deviceWidth, int deviceHeight)
    : compositor_(std::make_unique<Compositor>(deviceWidth, deviceHeight)) {
  theShell = this;
}

WebShell::~WebShell() {
  if (theShell == this) theShell = nullptr;
}

WebShell* WebShell::current() { return theShell; }

std::function<void()> WebShell::waker() {
  return [] { emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, deliverOnMainThread); };
}

void WebShell::show(Node& root, PackageLoader& loader, AppNotices& notices,
                    std::function<void()> firstFrame) {
  root_ = &root;
  loader_ = &loader;
  notices_ = &notices;
  firstFrame_ = std::move(firstFrame);
  requestFrame();
}

void WebShell::resize(int deviceWidth, int deviceHeight) {
  if (deviceWidth <= 0 || deviceHeight <= 0) return;
  compositor_->resize(deviceWidth, deviceHeight);
  if (resized_) resized_();
  uploadAll_ = true;
  requestFrame();
}

void WebShell::tapAtDevice(double x, double y) {
  if (!root_) return;
  const Compositor::Point stage = compositor_->deviceToStage(x, y);
  if (stage.x < 0 || stage.y < 0 || stage.x >= kStageWidth || stage.y >= kStageHeight) return;
  if (tapWithFeedback(*root_, stage.x, stage.y, feedback_, emscripten_get_now()) && tapAnswered_)
    tapAnswered_();
  // Drawn at once, inside the event: the browser shows the canvas at its next frame, and the
  // tap's answer is not kept waiting for an animation frame on top.
  drawFrame();
}

void WebShell::pageShown(bool shown) {
  if (!notices_ || shown == shown_) return;
  shown_ = shown;
  if (shown) {
    notices_->activated();
    uploadAll_ = true;  // the browser may have dropped the canvas while the page was hidden
  } else {
    notices_->deactivated();
  }
  requestFrame();
}

void WebShell::deliverLoads() {
  // This comes through the main thread's queue of calls from other threads, which the browser's
  // main thread also runs whenever it blocks on a lock or waits for the compositor's workers: in
  // the middle of a draw, a tap or a driver command. The tree must not change under those, so
  // the load is delivered at the start of the next frame.
  loadsWaiting_ = true;
  requestFrame();
}

void WebShell::requestFrame() {
  if (framePending_) return;
  framePending_ = true;
  emscripten_request_animation_frame(onAnimationFrame, nullptr);
}

void WebShell::drewElsewhere() {
  uploadAll_ = true;
  requestFrame();
}

void WebShell::drawFrame() {
  framePending_ = false;
  if (!root_) return;
  if (loadsWaiting_) {
    loadsWaiting_ = false;
    while (loader_->deliver(false)) {
    }
  }
  const double now = emscripten_get_now();
  const EffectFrame effects = feedback_.frameAt(now);
  compositor_->draw(*root_, nullptr, &effects);
  present();
  dressup_frame_drawn(loader_->loading(), loader_->content() != nullptr);
  // While a tap's feedback plays, one more frame; then nothing until the next change.
  if (feedback_.nextFrameIn(now)) requestFrame();
  if (firstFrame_ && !loader_->loading()) {
    auto done = std::move(firstFrame_);
    firstFrame_ = nullptr;
    done();
  }
}

void WebShell::present() {
  const Raster& frame = compositor_->frame();
  std::vector<PixelRect> rects;
  if (uploadAll_) {
    rects.push_back({0, 0, frame.width, frame.height});
    uploadAll_ = false;
  } else {
    rects = compositor_->lastDamage();
  }
  for (const PixelRect& r : rects) {
    if (r.width <= 0 || r.height <= 0) continue;
    // 0xAARRGGBB words (opaque, so premultiplied is straight) to RGBA bytes.
    staging_.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4);
    std::uint8_t* out = staging_.data();
    for (int row = 0; row < r.height; ++row) {
      const auto* in =
          reinterpret_cast<const std::uint32_t*>(
              frame.pixels.data() + static_cast<std::size_t>(r.y + row) * frame.stride) +
          r.x;
      for (int col = 0; col < r.width; ++col, out += 4) {
        const std::uint32_t p = in[col];
        out[0] = static_cast<std::uint8_t>(p >> 16);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>(p);
        out[3] = 255;
      }
    }
    dressup_put_pixels(staging_.data(), r.x, r.y, r.width, r.height);
  }
}

}  // namespace platform
