// Fuzz target: the script driver's command parser over the whole app, headless. The input is a
// script, one command a line; every input starts on a fresh app at its start-up game, so a
// finding replays on its own. Screenshots are off: the driver writes no file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/app_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long scripts only repeat what short ones reach, and each `wait` costs a package load.
  if (size > 4096) return -1;
  testsupport::AppRig app;
  app.run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
