#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The application's activation and deactivation notices (focus, foreground and background).
class AppNotices {
 public:
  using Handler = std::function<void()>;
  void onActivate(Handler handler) { activate_.push_back(std::move(handler)); }
  void onDeactivate(Handler handler) { deactivate_.push_back(std::move(handler)); }
  void activated() {
    for (auto& h : activate_) h();
  }
  void deactivated() {
    for (auto& h : deactivate_) h();
  }

 private:
  std::vector<Handler> activate_;
  std::vector<Handler> deactivate_;
};

// The name of the operating system the app runs on ("android" on Android).
std::string realOsName();

}  // namespace platform
