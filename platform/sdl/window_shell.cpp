#include "platform/sdl/window_shell.h"

#include <SDL.h>

#include <cmath>
#include <mutex>
#include <stdexcept>

#include "platform/app_notices.h"
#include "platform/node.h"
#include "platform/package_loader.h"
#include "platform/sdl/advert_card.h"
#include "platform/sdl/quit_signals.h"
#include "platform/stage.h"
#include "platform/taps.h"

namespace platform {

namespace {

constexpr bool kMobile =
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    true;
#else
    false;
#endif

std::runtime_error sdlFault(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

constexpr int kEventBatch = 4096;

double nowMs() {
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Whether wakes still reach the loop. A wake is a message to the window on a display
// connection of its own, which the server may take after the window is gone (a load that ends
// as the app quits, or a worker the loader abandoned): that error ended the process. So the
// gate closes when the loop ends, before the window goes, and no wake is sent past it.
struct WindowShell::WakeGate {
  std::mutex mutex;
  bool open = true;
};

WindowShell::WindowShell(const WindowOptions& options) : wakeGate_(std::make_shared<WakeGate>()) {
  // A click that focuses the window is a tap too: a child does not click twice.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlFault("no video");
  endPromptlyOnQuitSignals();
  wakeEvent_ = SDL_RegisterEvents(1);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= kMobile ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) throw sdlFault("no window");
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) throw sdlFault("no renderer");
  compositor_ = std::make_unique<Compositor>(options.width, options.height);
  fitToOutput();
}

WindowShell::~WindowShell() {
  closeWakes();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::function<void()> WindowShell::waker() const {
  const Uint32 type = wakeEvent_;
  return [type, gate = wakeGate_] {
    const std::lock_guard lock(gate->mutex);
    if (!gate->open) return;
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);  // thread-safe
  };
}

void WindowShell::closeWakes() {
  const std::lock_guard lock(wakeGate_->mutex);
  wakeGate_->open = false;
}

void WindowShell::showAdvertCard() {
  if (advertCard_) advertCard_->setVisible(true);
}

void WindowShell::fitToOutput() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (w == outputWidth_ && h == outputHeight_ && texture_) return;
  outputWidth_ = w;
  outputHeight_ = h;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  compositor_->resize(w, h);
  if (resized_) resized_();
  uploadAll_ = true;
}

int WindowShell::run(Node& root, PackageLoader& loader, AppNotices& notices) {
  // The card is drawn above the app, so it lives on the app's stage, for as long as the run.
  if (!root.stage()) throw std::logic_error("the window shows a tree on a stage");
  advertCard_ = &root.stage()->setOverlay(makeAdvertCard());
  redraw(root);
  SDL_Event event;
  while (!quit_) {
    // While a tap's feedback plays, wait no longer than its next frame; then block again.
    const std::optional<double> due = feedback_.nextFrameIn(nowMs());
    if (due) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(*due))))
        handle(event, root, loader, notices);
    } else if (SDL_WaitEvent(&event)) {
      handle(event, root, loader, notices);
    } else {
      break;
    }
    // Take the events already queued before drawing once, but no more than a batch: a storm
    // of events still leaves room to draw and to see a quit.
    for (int taken = 0; !quit_ && !quitSignalled() && taken < kEventBatch && SDL_PollEvent(&event);
         ++taken)
      handle(event, root, loader, notices);
    if (quit_ || quitSignalled()) break;
    // Of a burst of size changes only the last counts: the surface is fitted once per batch.
    if (resizePending_) fitToOutput();
    resizePending_ = false;
    const bool feedbackWasActive = feedback_.active();
    redraw(root);
    if (feedbackWasActive && !feedback_.active() && feedbackEnded_) feedbackEnded_();
  }
  closeWakes();
  advertCard_ = nullptr;
  return 0;
}

void WindowShell::handle(const SDL_Event& event, Node& root, PackageLoader& loader,
                         AppNotices& notices) {
  if (event.type == wakeEvent_) {
    loader.deliver(false);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      notices.deactivated();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      notices.activated();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      uploadAll_ = true;
      presentNeeded_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          notices.activated();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          notices.deactivated();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          resizePending_ = true;
          presentNeeded_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          presentNeeded_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Touch arrives as fingers; the mouse events SDL makes from it are dropped.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        if (windowW > 0 && windowH > 0)
          tapAtDevice(root, event.button.x * static_cast<double>(outputWidth_) / windowW,
                      event.button.y * static_cast<double>(outputHeight_) / windowH);
      }
      break;
    case SDL_FINGERDOWN:
      tapAtDevice(root, static_cast<double>(event.tfinger.x) * outputWidth_,
                  static_cast<double>(event.tfinger.y) * outputHeight_);
      break;
    default:
      break;
  }
}

void WindowShell::tapAtDevice(Node& root, double x, double y) {
  // A tap in the same burst as a size change lands where the new size puts the stage.
  if (resizePending_) fitToOutput();
  resizePending_ = false;
  if (advertCard_ && advertCard_->visible()) {
    advertCard_->setVisible(false);
    return;
  }
  const Compositor::Point stage = compositor_->deviceToStage(x, y);
  const StageFit& fit = compositor_->fit();
  if (stage.x < 0 || stage.y < 0 || stage.x >= fit.stageWidth || stage.y >= fit.stageHeight) return;
  if (tapWithFeedback(root, stage.x, stage.y, feedback_, nowMs()) && tapAnswered_) tapAnswered_();
}

void WindowShell::redraw(Node& root) {
  const EffectFrame effects = feedback_.frameAt(nowMs());
  if (!texture_) return;
  compositor_->draw(root, advertCard_, &effects);
  const Raster& frame = compositor_->frame();
  if (uploadAll_) {
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.stride);
    uploadAll_ = false;
    presentNeeded_ = true;
  } else {
    for (const PixelRect& r : compositor_->lastDamage()) {
      const SDL_Rect rect{r.x, r.y, r.width, r.height};
      SDL_UpdateTexture(
          texture_, &rect,
          frame.pixels.data() + static_cast<std::size_t>(r.y) * frame.stride + r.x * 4,
          frame.stride);
      presentNeeded_ = true;
    }
  }
  if (!presentNeeded_) return;
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  presentNeeded_ = false;
}

}  // namespace platform
