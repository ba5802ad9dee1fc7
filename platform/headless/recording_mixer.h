#pragma once

#include <set>
#include <string>

#include "platform/sound.h"

namespace platform {

// The script driver's record of the sound: passes every call on to the app's mixer and counts
// the stop-all calls and the music loops that are playing, which the driver's dump reports.
class RecordingMixer final : public SoundMixer {
 public:
  explicit RecordingMixer(SoundMixer& mixer) : mixer_(mixer) {}

  void stopAll() override {
    ++stopAllCount_;
    playing_.clear();
    mixer_.stopAll();
  }
  void apply(const VolumeSetting& setting) override { mixer_.apply(setting); }
  [[nodiscard]] double volume() const override { return mixer_.volume(); }
  int playMusic(const std::string& ogg) override {
    const int id = mixer_.playMusic(ogg);
    if (id != 0) playing_.insert(id);
    return id;
  }
  void stopMusic(int id) override {
    playing_.erase(id);
    mixer_.stopMusic(id);
  }

  [[nodiscard]] int playingCount() const { return static_cast<int>(playing_.size()); }
  [[nodiscard]] int stopAllCount() const { return stopAllCount_; }

 private:
  SoundMixer& mixer_;
  int stopAllCount_ = 0;
  std::set<int> playing_;
};

}  // namespace platform
