#pragma once

#include <string>

#include "platform/headless/script_driver.h"

namespace app {

// Where the page puts the live app's packages (fetched from "content/" beside the page).
inline constexpr const char* kLiveContent = "/content";

// Runs the driver's command lines `text` against `target`. Returns one line of JSON for the
// page: {"status":N,"out":S,"err":S,"files":{FILE:BASE64_PNG,...}}, each screenshot kept in
// memory under the name the script gave it.
const std::string& runScript(const std::string& text, platform::ScriptTarget target);

}  // namespace app
