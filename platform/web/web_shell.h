#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/feedback/tap_feedback.h"
#include "platform/render/compositor.h"

namespace platform {

class AppNotices;
class Node;
class PackageLoader;

// The app in a browser page: it draws the display tree into the page's canvas and takes the
// page's events (web/app.js hands them on). Like the desktop window it has no frame loop: a
// frame is asked of the browser only after something may have changed (and for the few frames a
// tap's feedback plays), and draws only what did.
// Main thread only, except waker().
class WebShell {
 public:
  WebShell(int deviceWidth, int deviceHeight);
  ~WebShell();
  WebShell(const WebShell&) = delete;
  WebShell& operator=(const WebShell&) = delete;

  [[nodiscard]] Compositor& compositor() { return *compositor_; }
  // Thread-safe: tells the page's main thread that a load is ready for delivery.
  [[nodiscard]] std::function<void()> waker();
  // Called after the canvas changed size (the app lays itself out again).
  void onResized(std::function<void()> resized) { resized_ = std::move(resized); }
  // Called for every tap that reaches a handler (the shell's tap sound).
  void onTapAnswered(std::function<void()> answer) { tapAnswered_ = std::move(answer); }
  // Starts showing `root`, whose games load into `loader`; `firstFrame` runs once the first
  // frame with the start-up game is on screen.
  void show(Node& root, PackageLoader& loader, AppNotices& notices,
            std::function<void()> firstFrame);

  // The page's events, in canvas pixels.
  void resize(int deviceWidth, int deviceHeight);
  void tapAtDevice(double x, double y);
  void pageShown(bool shown);
  // A load is ready (the waker's call): it is delivered when the next frame is drawn.
  void deliverLoads();
  // Something changed outside the shell's events (the live driver): draw again.
  void requestFrame();
  // The compositor may have drawn outside the shell (the live driver's screenshot), and the
  // canvas lacks what such a draw changed: the next frame puts the whole frame on it.
  void drewElsewhere();
  // Draws the frame now (the browser's animation frame callback).
  void drawFrame();

  // The shell of the page (one app a page), or nullptr before it is made.
  static WebShell* current();

 private:
  void present();

  std::unique_ptr<Compositor> compositor_;
  Node* root_ = nullptr;
  PackageLoader* loader_ = nullptr;
  AppNotices* notices_ = nullptr;
  std::function<void()> firstFrame_;
  std::function<void()> tapAnswered_;
  std::function<void()> resized_;
  TapFeedback feedback_;
  std::vector<std::uint8_t> staging_;  // one rectangle of the frame as straight RGBA
  bool framePending_ = false;
  bool loadsWaiting_ = false;  // the waker called since the last frame
  bool uploadAll_ = true;
  bool shown_ = true;
};

}  // namespace platform
