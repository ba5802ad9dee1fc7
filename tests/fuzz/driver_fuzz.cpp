// Fuzz target: the script driver's command parser over the whole app, headless. The input is a
// script, one command a line. One app serves many inputs (a package load costs more than a
// hundred scripts), and a fresh one replaces it every few hundred inputs; a replay of a single
// input starts on a fresh app at its start-up game. Screenshots are off: the driver writes no file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/app_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long scripts only repeat what short ones reach.
  if (size > 4096) return -1;
  static std::unique_ptr<testsupport::AppRig> app;
  static int runs = 0;
  if (!app || ++runs % 500 == 0) {
    app.reset();
    app = std::make_unique<testsupport::AppRig>();
  }
  app->run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
