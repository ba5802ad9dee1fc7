#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/app.h"
#include "launcher/launcher.h"

namespace testsupport {

// The folder of the packed test packages (the build fills it).
std::filesystem::path testContentDir();

// The whole app, headless, as the script driver runs it: launcher, loader, controllers and
// the recording services, over a content folder, drawing nothing. The start-up load has
// completed.
class AppRig {
 public:
  explicit AppRig(std::string os = "linux", std::filesystem::path content = testContentDir());
  // With DRESSUP_RECORD_SESSIONS set to a folder, writes there what the rig was told and what it
  // printed, for the web build's tests to replay through the page's driver.
  ~AppRig();
  AppRig(const AppRig&) = delete;
  AppRig& operator=(const AppRig&) = delete;

  // Runs driver commands; returns what they printed. Faults land in `errors()`.
  std::string run(const std::string& script);
  [[nodiscard]] nlohmann::json dump();
  [[nodiscard]] nlohmann::json dump(const std::string& path);
  [[nodiscard]] std::string errors() const { return err_.str(); }
  [[nodiscard]] int status() const { return driver_->status(); }

 private:
  std::unique_ptr<app::App> app_;

 public:
  platform::RecordingMixer& mixer;
  platform::SeededRandom& random;
  launcher::Launcher* root;

 private:
  std::ostringstream out_, err_;
  std::unique_ptr<platform::ScriptDriver> driver_;
  // The session so far, for DRESSUP_RECORD_SESSIONS.
  std::string os_;
  bool testContent_ = false;
  std::string said_, printed_;
};

// A fresh copy of the test content folder in a temporary folder, removed on destruction.
class ContentCopy {
 public:
  ContentCopy();
  ~ContentCopy();
  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace testsupport
