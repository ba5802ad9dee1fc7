#pragma once

#include <map>
#include <string>

#include "platform/sound.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace platform {

// The sound mixer on SDL2_mixer. The audio device opens with the first sound that plays, so an
// app without sound keeps no audio thread busy; at volume 0 (muted, or the app in the
// background) the device closes and the music waits at its place, so a silent app uses no CPU.
// With no device at all it keeps the music that would play, silent.
class SdlMixer final : public SoundMixer {
 public:
  SdlMixer() = default;
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  void stopAll() override;
  void apply(const VolumeSetting& setting) override;
  [[nodiscard]] double volume() const override { return volume_; }
  int playMusic(const std::string& ogg) override;
  void stopMusic(int id) override;

  // Plays a short sound once (Ogg bytes, decoded on first use) at the master volume, beside the
  // music: the shell's tap sound. Not a package's sound: stopAll halts it but it is not counted.
  // Silent, and no device opens, while the volume is 0.
  void playEffect(const std::string& ogg);
  // Closes the device when neither music nor a short sound plays: a tap sound opened it, and an
  // open device keeps an audio thread busy.
  void closeWhenSilent();

 private:
  struct Music {
    std::string bytes;  // the music reads from these while it plays
    _Mix_Music* music = nullptr;
    double position = 0;  // seconds into the loop, kept while the device is closed
  };
  bool ensureOpen();
  void close();
  // Starts `music` at its kept position when the volume is above 0 and a device opens.
  void start(Music& music);
  void suspend();
  void applyVolume() const;
  void release(Music& music);

  bool triedOpen_ = false;
  bool open_ = false;
  double volume_ = 1;
  int lastId_ = 0;
  std::map<int, Music> playing_;
  std::string effectBytes_;  // what `effect_` was decoded from
  Mix_Chunk* effect_ = nullptr;
};

}  // namespace platform
