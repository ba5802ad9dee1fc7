#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/feedback/tap_feedback.h"
#include "platform/render/compositor.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace platform {

class AppNotices;
class Node;
class PackageLoader;

struct WindowOptions {
  std::string title = "Dress-up";
  int width = 1280;  // initial size in window units (desktop)
  int height = 800;
};

// The app's window: full screen on mobile, resizable on desktop, drawn at the screen's real pixel
// density. It waits for events and redraws only after a change: no frame loop, and a timer only
// while a tap's feedback plays (a few frames after a tap), after which it waits again.
// Taps (the mouse's left button, every finger) go to the display tree on press.
class WindowShell {
 public:
  // Opens the window; throws std::runtime_error when no window can be made.
  explicit WindowShell(const WindowOptions& options);
  ~WindowShell();
  WindowShell(const WindowShell&) = delete;
  WindowShell& operator=(const WindowShell&) = delete;

  // Thread-safe: tells the loop that a load is ready for delivery (the loader's wake callback).
  // Once the loop has ended it does nothing.
  [[nodiscard]] std::function<void()> waker() const;
  [[nodiscard]] void* displaySurface() const { return window_; }
  [[nodiscard]] Compositor& compositor() { return *compositor_; }

  // Shows the advert card; the next tap closes it and reaches nothing else.
  void showAdvertCard();
  // Called after the drawing surface changed size (the app lays itself out again).
  void onResized(std::function<void()> resized) { resized_ = std::move(resized); }
  // Called for every tap that reaches a handler (the shell's tap sound).
  void onTapAnswered(std::function<void()> answer) { tapAnswered_ = std::move(answer); }
  // Called when the last tap's feedback has ended and the window waits idle again.
  void onFeedbackEnded(std::function<void()> ended) { feedbackEnded_ = std::move(ended); }

  // Runs until the window closes; returns the exit status. `root` is on a stage, where the
  // shell puts its advert card above it.
  int run(Node& root, PackageLoader& loader, AppNotices& notices);

 private:
  void handle(const SDL_Event& event, Node& root, PackageLoader& loader, AppNotices& notices);
  void tapAtDevice(Node& root, double x, double y);
  void fitToOutput();
  void redraw(Node& root);
  void closeWakes();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<Compositor> compositor_;
  Node* advertCard_ = nullptr;  // on the root's stage while run() runs
  TapFeedback feedback_;
  std::function<void()> tapAnswered_;
  std::function<void()> feedbackEnded_;
  std::function<void()> resized_;
  unsigned wakeEvent_ = 0;
  struct WakeGate;
  std::shared_ptr<WakeGate> wakeGate_;
  int outputWidth_ = 0, outputHeight_ = 0;
  bool uploadAll_ = true;  // the texture lost or never had the frame
  bool presentNeeded_ = true;
  bool resizePending_ = false;  // the window changed size since the surface was fitted
  bool quit_ = false;
};

}  // namespace platform
