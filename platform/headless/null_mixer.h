#pragma once

#include <algorithm>
#include <set>

#include "platform/sound.h"

namespace platform {

// A mixer with no audio device: it keeps the volume and counts what would play.
class NullMixer final : public SoundMixer {
 public:
  void stopAll() override {
    ++stopAllCount_;
    playing_.clear();
  }
  void apply(const VolumeSetting& setting) override { volume_ = std::clamp(setting.volume, 0.0, 1.0); }
  [[nodiscard]] double volume() const override { return volume_; }
  int playMusic(const std::string& ogg) override {
    if (ogg.empty()) return 0;
    playing_.insert(++lastId_);
    return lastId_;
  }
  void stopMusic(int id) override { playing_.erase(id); }
  [[nodiscard]] int playingCount() const override { return static_cast<int>(playing_.size()); }
  [[nodiscard]] int stopAllCount() const override { return stopAllCount_; }

 private:
  double volume_ = 1;
  int stopAllCount_ = 0;
  int lastId_ = 0;
  std::set<int> playing_;
};

}  // namespace platform
