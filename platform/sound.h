#pragma once

#include <string>

namespace platform {

// A volume value that a caller sets and then hands to the mixer as the master volume.
struct VolumeSetting {
  double volume = 1;
};

// The app's one sound mixer. The master volume belongs to the app and outlives packages.
class SoundMixer {
 public:
  virtual ~SoundMixer() = default;
  // Stops every sound that is playing.
  virtual void stopAll() = 0;
  // Makes `setting` the master volume (clamped to 0..1).
  virtual void apply(const VolumeSetting& setting) = 0;
  [[nodiscard]] virtual double volume() const = 0;
  // Starts a package's music loop (Ogg bytes); returns an id for stopMusic, or 0 on failure.
  virtual int playMusic(const std::string& ogg) = 0;
  virtual void stopMusic(int id) = 0;
};

}  // namespace platform
