#pragma once

#include <set>
#include <string>

#include "platform/sound.h"

namespace platform {

// The sound mixer on the page's Web Audio. Browsers start audio only after a gesture: music that
// starts before the first tap waits, and unlock() (called from the first tap's event) starts it.
// At volume 0 (muted, or the page hidden) the audio context is suspended, so a silent page
// uses no CPU. Main thread only.
class WebMixer final : public SoundMixer {
 public:
  void stopAll() override;
  void apply(const VolumeSetting& setting) override;
  [[nodiscard]] double volume() const override { return volume_; }
  int playMusic(const std::string& ogg) override;
  void stopMusic(int id) override;

  // Plays a short sound once at the master volume (the shell's tap sound); not counted.
  void playEffect(const std::string& ogg);

  // From inside a user gesture's event: makes the audio context and starts what waits.
  static void unlock();

 private:
  double volume_ = 1;
  int lastId_ = 0;
  std::set<int> playing_;
  std::string effectBytes_;  // the effect the page holds decoded
  int effectId_ = 0;
};

}  // namespace platform
