#pragma once

#include <algorithm>

#include "platform/sound.h"

namespace platform {

// A mixer with no audio device: it keeps the volume and hands out ids for what would play.
class NullMixer final : public SoundMixer {
 public:
  void stopAll() override {}
  void apply(const VolumeSetting& setting) override {
    volume_ = std::clamp(setting.volume, 0.0, 1.0);
  }
  [[nodiscard]] double volume() const override { return volume_; }
  int playMusic(const std::string& ogg) override { return ogg.empty() ? 0 : ++lastId_; }
  void stopMusic(int) override {}

 private:
  double volume_ = 1;
  int lastId_ = 0;
};

}  // namespace platform
