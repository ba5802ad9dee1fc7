#include "platform/web/web_mixer.h"

#include <emscripten.h>

#include <algorithm>

namespace platform {

namespace {

// clang-format off
// The page's audio: one context made at the first gesture, one gain node for the master volume,
// each music loop kept as its bytes until the context can decode and play it, and the effect
// (the tap sound) kept decoded.
EM_JS(void, dressup_audio_call, (int what, int id, const unsigned char* bytes, int length,
                                 double volume), {
  const audio = Module.dressupAudio || (Module.dressupAudio = {
    context: null, gain: null, volume: 1, tracks: new Map(), effect: null, effectId: 0,
    effectBytes: null, effectWaiting: -1,
    start(id, track) {
      this.context.decodeAudioData(track.bytes.slice().buffer).then((buffer) => {
        if (this.tracks.get(id) !== track) return;
        track.source = this.context.createBufferSource();
        track.source.buffer = buffer;
        track.source.loop = true;
        track.source.connect(this.gain);
        track.source.start();
      }, () => console.warn('dressup: a music loop could not be decoded'));
    },
    stop(id) {
      const track = this.tracks.get(id);
      if (track && track.source) track.source.stop();
      this.tracks.delete(id);
    },
    playEffect() {
      if (!this.effect)
        this.effect = this.context.decodeAudioData(this.effectBytes.slice().buffer)
                          .catch(() => null);
      this.effect.then((buffer) => {
        if (!buffer) return;
        const source = this.context.createBufferSource();
        source.buffer = buffer;
        source.connect(this.gain);
        source.start();
      });
    },
    applyVolume() {
      if (!this.context) return;
      this.gain.gain.value = this.volume;
      if (this.volume > 0) this.context.resume(); else this.context.suspend();
    },
  });
  switch (what) {
    case 0: {  // play a loop
      const track = { bytes: new Uint8Array(length), source: null };
      track.bytes.set(new Uint8Array(wasmMemory.buffer, bytes, length));
      audio.tracks.set(id, track);
      if (audio.context) audio.start(id, track);
      break;
    }
    case 1: audio.stop(id); break;
    case 2: Array.from(audio.tracks.keys()).forEach((key) => audio.stop(key)); break;
    case 3: audio.volume = volume; audio.applyVolume(); break;
    case 4:  // unlock, from a gesture
      if (audio.context || typeof AudioContext === 'undefined') break;
      audio.context = new AudioContext();
      audio.gain = audio.context.createGain();
      audio.gain.connect(audio.context.destination);
      audio.applyVolume();
      audio.tracks.forEach((track, key) => audio.start(key, track));
      // The sound of the tap that unlocks, asked for in this same event just before.
      if (audio.effectWaiting >= 0 && performance.now() - audio.effectWaiting < 1000)
        audio.playEffect();
      audio.effectWaiting = -1;
      break;
    case 5: {  // an effect, once; its bytes come only when they differ from the last
      if (length > 0) {
        audio.effectBytes = new Uint8Array(length);
        audio.effectBytes.set(new Uint8Array(wasmMemory.buffer, bytes, length));
        audio.effectId = id;
        audio.effect = null;
      }
      if (audio.effectId !== id || !audio.effectBytes) break;
      if (audio.context) audio.playEffect();
      else audio.effectWaiting = performance.now();  // the unlock of this tap follows at once
      break;
    }
  }
});
// clang-format on

enum Call { kPlay, kStop, kStopAll, kVolume, kUnlock, kEffect };

}  // namespace

void WebMixer::stopAll() {
  playing_.clear();
  dressup_audio_call(kStopAll, 0, nullptr, 0, 0);
}

void WebMixer::apply(const VolumeSetting& setting) {
  volume_ = std::clamp(setting.volume, 0.0, 1.0);
  dressup_audio_call(kVolume, 0, nullptr, 0, volume_);
}

int WebMixer::playMusic(const std::string& ogg) {
  if (ogg.empty()) return 0;
  playing_.insert(++lastId_);
  dressup_audio_call(kPlay, lastId_, reinterpret_cast<const unsigned char*>(ogg.data()),
                     static_cast<int>(ogg.size()), 0);
  return lastId_;
}

void WebMixer::stopMusic(int id) {
  if (playing_.erase(id)) dressup_audio_call(kStop, id, nullptr, 0, 0);
}

void WebMixer::playEffect(const std::string& ogg) {
  if (ogg.empty() || volume_ == 0) return;
  if (ogg != effectBytes_) {
    effectBytes_ = ogg;
    ++effectId_;
    dressup_audio_call(kEffect, effectId_, reinterpret_cast<const unsigned char*>(ogg.data()),
                       static_cast<int>(ogg.size()), 0);
  } else {
    dressup_audio_call(kEffect, effectId_, nullptr, 0, 0);
  }
}

void WebMixer::unlock() { dressup_audio_call(kUnlock, 0, nullptr, 0, 0); }

}  // namespace platform
