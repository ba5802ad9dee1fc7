#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "launcher/launcher.h"
#include "platform/app_notices.h"
#include "platform/headless/null_mixer.h"
#include "platform/headless/script_driver.h"
#include "platform/random_source.h"
#include "platform/recording_adverts.h"

namespace testsupport {

// The folder of the packed test packages (the build fills it).
std::filesystem::path testContentDir();

// The whole app, headless, as the script driver runs it: launcher, loader, controllers and
// the recording services, over a content folder. The start-up load has completed.
class AppRig {
 public:
  explicit AppRig(std::string os = "linux", std::filesystem::path content = testContentDir());

  // Runs driver commands; returns what they printed. Faults land in `errors()`.
  std::string run(const std::string& script);
  [[nodiscard]] nlohmann::json dump();
  [[nodiscard]] nlohmann::json dump(const std::string& path);
  [[nodiscard]] std::string errors() const { return err_.str(); }
  [[nodiscard]] int status() const { return driver_->status(); }

  platform::NullMixer mixer;
  platform::RecordingAdverts adverts;
  platform::AppNotices notices;
  platform::ScriptedRandom random;
  std::unique_ptr<launcher::Launcher> root;

 private:
  std::unique_ptr<platform::Services> services_;
  std::ostringstream out_, err_;
  std::unique_ptr<platform::ScriptDriver> driver_;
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
