/*
 * Drives a headless app with text commands and keeps a transcript. Each run() passes its script to
 * the driver, which writes to the streams given at construction; dump() parses what such a run
 * printed. The destructor can save the transcript as JSON, and ContentCopy gives a test its own
 * folder.
 */
#include "tests/support/app_rig.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/package_loader.h"

namespace testsupport {

std::filesystem::path testContentDir() { return DRESSUP_TEST_CONTENT; }

namespace {

std::unique_ptr<app::App> makeApp(std::string os, std::filesystem::path content) {
  app::AppSetup setup;
  setup.content = std::move(content);
  setup.os = std::move(os);
  setup.draws = false;
  auto made = app::App::make(setup, {});
  if (!made) throw std::runtime_error("no launcher: " + made.faults().front().line());
  std::unique_ptr<app::App> app = std::move(*made);
  app->finishLoading();
  return app;
}

}  // namespace

// Members initialise in the order the header declares them: app_ comes before the references into
// it, and the streams before driver_, which is built on them.
AppRig::AppRig(std::string os, std::filesystem::path content)
    : app_(makeApp(os, content)),
      mixer(app_->services().mixer),
      random(app_->services().random),
      root(app_->launcher()),
      driver_(std::make_unique<platform::ScriptDriver>(app_->scriptTarget(), out_, err_)),
      os_(std::move(os)),
      testContent_(content == testContentDir()) {}

AppRig::~AppRig() {
  const char* folder = std::getenv("DRESSUP_RECORD_SESSIONS");
  // Only what the driver can replay: the test packages, every command given as text.
  if (!folder || !testContent_ || said_.empty()) return;
  static int serial = 0;
  const std::filesystem::path file =
      std::filesystem::path(folder) /
      ("session-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".json");
  std::ofstream(file) << nlohmann::json{
      {"os", os_},
      {"script", said_},
      {"out", printed_},
      {"err", err_.str()},
      {"status", status()}}.dump();
}

std::string AppRig::run(const std::string& script) {
  // Cleared so the result holds this call's output alone; err_ is left to gather over the rig's
  // life.
  out_.str("");
  std::istringstream in(script);
  driver_->run(in);
  said_ += script;
  // Without this, a script lacking a final newline would run into the next call's first command in
  // the transcript.
  if (!script.empty() && script.back() != '\n') said_ += '\n';
  printed_ += out_.str();
  return out_.str();
}

nlohmann::json AppRig::dump() { return nlohmann::json::parse(run("dump\n")); }

nlohmann::json AppRig::dump(const std::string& path) {
  const std::string text = run("dump " + path + "\n");
  // Parsing empty text would throw, so a dump that printed nothing becomes a null value.
  return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

ContentCopy::ContentCopy() {
  static int serial = 0;
  dir_ = std::filesystem::temp_directory_path() /
         ("dressup-content-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  std::filesystem::create_directories(dir_);
  for (const auto& entry : std::filesystem::directory_iterator(testContentDir()))
    std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
}

ContentCopy::~ContentCopy() {
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace testsupport
