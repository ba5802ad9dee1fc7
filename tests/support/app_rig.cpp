#include "tests/support/app_rig.h"

#include <unistd.h>

#include <stdexcept>

#include "app/app_setup.h"
#include "platform/package_loader.h"

namespace testsupport {

std::filesystem::path testContentDir() { return DRESSUP_TEST_CONTENT; }

AppRig::AppRig(std::string os, std::filesystem::path content) {
  services_ = std::make_unique<platform::Services>(platform::Services{
      mixer, adverts, notices, random, os, nullptr, "test-app", "test-unit", {}});
  std::string error;
  root = app::makeLauncher(content, *services_, {}, {}, error);
  if (!root) throw std::runtime_error("no launcher: " + error);
  while (root->loader().loading()) root->loader().deliver(true);
  driver_ = std::make_unique<platform::ScriptDriver>(
      platform::ScriptTarget{*root, root->loader(), random, notices, mixer, adverts, os, {}},
      out_, err_);
}

std::string AppRig::run(const std::string& script) {
  out_.str("");
  std::istringstream in(script);
  driver_->run(in);
  return out_.str();
}

nlohmann::json AppRig::dump() { return nlohmann::json::parse(run("dump\n")); }

nlohmann::json AppRig::dump(const std::string& path) {
  const std::string text = run("dump " + path + "\n");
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
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace testsupport
