/*
 * Plays one looping music and short effects, with the device opened on demand by ensureOpen.
 * Entries in playing_ outlive the device: suspend notes the position and frees the decoder, and
 * apply starts them again from there once the volume is above 0.
 */
#include "platform/sdl/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform {

SdlMixer::~SdlMixer() {
  for (auto& [id, music] : playing_) release(music);
  playing_.clear();
  close();
}

void SdlMixer::close() {
  if (!open_) return;
  if (effect_) {
    // No channel may still be playing the chunk when it is freed.
    Mix_HaltChannel(-1);
    Mix_FreeChunk(effect_);
    effect_ = nullptr;
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  // Lets the next sound open the device again.
  triedOpen_ = false;
}

bool SdlMixer::ensureOpen() {
  // A failed open is not retried: triedOpen_ stays set, since close returns early while open_ is
  // false.
  if (triedOpen_) return open_;
  triedOpen_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  applyVolume();
  return true;
}

void SdlMixer::applyVolume() const {
  if (!open_) return;
  // A volume of 0.5 gives 64 of 128; one below about 0.0039 rounds to level 0 yet leaves the
  // device open.
  const int level = static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME));
  Mix_VolumeMusic(level);
  Mix_Volume(-1, level);
}

void SdlMixer::release(Music& music) {
  if (music.music) {
    Mix_FreeMusic(music.music);  // halts it first when it is the one playing
    music.music = nullptr;
  }
}

void SdlMixer::stopAll() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& [id, music] : playing_) release(music);
  playing_.clear();
}

void SdlMixer::apply(const VolumeSetting& setting) {
  // clamp would let NaN through, so it counts as 0 and mutes.
  volume_ = std::isnan(setting.volume) ? 0.0 : std::clamp(setting.volume, 0.0, 1.0);
  if (volume_ == 0) {
    suspend();
    return;
  }
  applyVolume();
  for (auto& [id, music] : playing_)
    if (!music.music) start(music);
}

void SdlMixer::suspend() {
  if (!open_) return;
  for (auto& [id, music] : playing_) {
    if (!music.music) continue;
    // Must be read before release frees the music; a negative result means unknown, and the loop
    // restarts from 0.
    const double at = Mix_GetMusicPosition(music.music);
    music.position = at > 0 ? at : 0;
    release(music);
  }
  Mix_HaltChannel(-1);
  close();
}

void SdlMixer::start(Music& music) {
  if (volume_ == 0 || !ensureOpen()) return;
  // The bytes are not copied, so they must stay in the map entry until release.
  SDL_RWops* source = SDL_RWFromConstMem(music.bytes.data(), static_cast<int>(music.bytes.size()));
  music.music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
  // On failure the entry stays without a decoder, so a later apply can try again.
  if (!music.music || Mix_PlayMusic(music.music, -1) != 0) {
    release(music);
    return;
  }
  if (music.position > 0) Mix_SetMusicPosition(music.position);
}

int SdlMixer::playMusic(const std::string& ogg) {
  if (ogg.empty()) return 0;
  // One music plays at a time: the new one replaces any other.
  for (auto& [id, music] : playing_) release(music);
  playing_.clear();
  Music& entry = playing_[++lastId_];
  entry.bytes = ogg;
  start(entry);  // silent until the volume is above 0 and while there is no device
  return lastId_;
}

void SdlMixer::playEffect(const std::string& ogg) {
  if (ogg.empty() || volume_ == 0 || !ensureOpen()) return;
  if (effect_ && effectBytes_ != ogg) {
    Mix_FreeChunk(effect_);
    effect_ = nullptr;
  }
  if (!effect_) {
    SDL_RWops* source = SDL_RWFromConstMem(ogg.data(), static_cast<int>(ogg.size()));
    // The effect is decoded whole here, so the caller's bytes need not outlive the call.
    effect_ = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!effect_) return;
    effectBytes_ = ogg;
  }
  Mix_PlayChannel(-1, effect_, 0);
}

void SdlMixer::closeWhenSilent() {
  // Music that failed to start still counts as an entry and keeps the device open.
  if (open_ && playing_.empty() && Mix_Playing(-1) == 0) close();
}

// Ids only grow, so a stale id finds nothing and cannot stop newer music.
void SdlMixer::stopMusic(int id) {
  const auto found = playing_.find(id);
  if (found == playing_.end()) return;
  release(found->second);
  playing_.erase(found);
}

}  // namespace platform
