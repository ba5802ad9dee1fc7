#pragma once

#include <string>
#include <utility>

#include "platform/signal.h"

namespace platform {

// The application's activation and deactivation notices (focus, foreground and background).
class AppNotices {
 public:
  template <class Owner, class F>
  [[nodiscard]] Connection onActivate(const Owner* owner, F&& handler) {
    return activate_.connect(owner, std::forward<F>(handler));
  }
  template <class Owner, class F>
  [[nodiscard]] Connection onDeactivate(const Owner* owner, F&& handler) {
    return deactivate_.connect(owner, std::forward<F>(handler));
  }
  // Called by the shell when the app gains or loses the foreground.
  void activated() { activate_.emit(); }
  void deactivated() { deactivate_.emit(); }

 private:
  Signal<> activate_;
  Signal<> deactivate_;
};

// The name of the operating system the app runs on ("android" on Android).
std::string realOsName();

}  // namespace platform
