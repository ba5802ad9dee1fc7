// The page's script driver (window.dressup.script): the headless app of dressup-script, made
// fresh inside the page for each script, or the driver run on the app on screen.
#include "app/web_script.h"

#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app.h"
#include "platform/app_notices.h"
#include "platform/web/package_fetch.h"

namespace app {

namespace {

std::string base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const auto at = [&](std::size_t k) {
      return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u;
    };
    const unsigned word = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    out += kDigits[word >> 18 & 63];
    out += kDigits[word >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[word >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[word & 63] : '=';
  }
  return out;
}

std::string result;

}  // namespace

const std::string& runScript(const std::string& text, platform::ScriptTarget target) {
  std::map<std::string, std::string> files;
  // A screenshot goes to a scratch file of the page's memory file system and comes back as bytes.
  target.screenshot = [&files, draw = std::move(target.screenshot)](const std::string& file) {
    static constexpr const char* kScratch = "/tmp/dressup-screenshot.png";
    if (!draw || !draw(kScratch)) return false;
    std::ifstream in(kScratch, std::ios::binary);
    files[file] = std::string(std::istreambuf_iterator<char>(in), {});
    std::remove(kScratch);
    return true;
  };
  std::ostringstream out, err;
  platform::ScriptDriver driver(target, out, err);
  std::istringstream in(text);
  const int status = driver.run(in);
  nlohmann::json answer{{"status", status}, {"out", out.str()}, {"err", err.str()}};
  answer["files"] = nlohmann::json::object();
  for (const auto& [name, png] : files) answer["files"][name] = base64(png);
  result = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return result;
}

}  // namespace app

extern "C" {

// dressup.script without live: a fresh headless app over the packages of `content` (a folder of
// the page's file system holding the launcher's scene; the rest is fetched from `url`).
EMSCRIPTEN_KEEPALIVE const char* dressup_script_fresh(const char* text, const char* os, int width,
                                                      int height, const char* content,
                                                      const char* url) {
  platform::web::setContentUrl(content, url);
  app::AppSetup setup;
  setup.content = content;
  setup.os = *os ? std::string(os) : platform::realOsName();
  setup.width = width;
  setup.height = height;
  auto made = app::App::make(setup, {});
  if (!made) {
    const std::string error = made.faults().front().line();
    nlohmann::json answer{{"status", 1},
                          {"out", ""},
                          {"err", "error: " + error + "\n"},
                          {"files", nlohmann::json::object()}};
    app::result = answer.dump();
    return app::result.c_str();
  }
  const std::unique_ptr<app::App> fresh = std::move(*made);
  // The start-up load completes before the first command.
  fresh->finishLoading();
  return app::runScript(text, fresh->scriptTarget()).c_str();
}

}  // extern "C"
