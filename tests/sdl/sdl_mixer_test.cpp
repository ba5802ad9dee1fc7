// The shell's tap sound through the real SDL mixer, on SDL's disk audio driver: what the device
// would play lands in a file the test reads back.
#include "platform/sdl/sdl_mixer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/package.h"

namespace {

namespace fs = std::filesystem;

std::string tapSound() {
  auto launcher = platform::readPackageFile(fs::path(DRESSUP_CONTENT_DIR) / "launcher.dress");
  return launcher ? launcher->tapSound : std::string();
}

// The loudest 16-bit sample written to `file`.
int loudest(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  int peak = 0;
  std::int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

// Plays the tap once at `volume` and returns the loudest sample the device got (-1: no device).
int playedAt(double volume, const std::string& sound, const fs::path& file) {
  fs::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  platform::SdlMixer mixer;
  mixer.apply({volume});
  mixer.playEffect(sound);           // beside SoundMixer: the driver's sound record never sees it
  if (!fs::exists(file)) return -1;  // the disk driver makes its file when the device opens
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  const int peak = loudest(file);
  mixer.closeWhenSilent();  // the tap is over and no music plays
  // An open device goes on writing silence; a closed one writes no more.
  const auto written = fs::file_size(file);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(fs::file_size(file), written);
  return peak;
}

TEST(SdlMixerTapSound, PlaysAtTheAppsVolumeAndNotAtAllWhenSilent) {
  const std::string sound = tapSound();
  ASSERT_FALSE(sound.empty()) << "the launcher's package carries no tap sound";
  const fs::path file = fs::temp_directory_path() / ("tap-" + std::to_string(getpid()) + ".raw");
  const int full = playedAt(1, sound, file);
  const int quarter = playedAt(0.25, sound, file);
  const int muted = playedAt(0, sound, file);
  fs::remove(file);
  if (full < 0) GTEST_SKIP() << "SDL has no disk audio driver here";
  EXPECT_GT(full, 3000);  // heard
  EXPECT_NEAR(quarter, full / 4.0, full * 0.05);
  EXPECT_EQ(muted, -1);  // at volume 0 no device even opens
}

}  // namespace
