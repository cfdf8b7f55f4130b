#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// One sounding clip as the mixer thread renders it. SDL_mixer has no playback-rate control,
// so pitch is done here: the clip is read at a fractional position that advances by
// pitch × clipRate / outputRate per output frame, with linear interpolation between
// samples. Pitch can change while it plays without restarting or clicking, and a looping clip
// wraps sample-exactly.
// Threading: start() and clear() run on the main thread while the mixer does not render this
// voice (its channel is halted); setPitch/setLoop may run at any time; render() runs on the
// mixer thread.
class AudioVoice {
 public:
  void start(std::shared_ptr<const AudioClip> clip, float pitch, bool loop, int outputRate);
  void clear();
  void setPitch(float pitch) { pitch_.store(pitch, std::memory_order_relaxed); }
  void setLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }

  // Fills `frames` interleaved frames of `channels` signed 16-bit samples (the same sample in
  // every channel). Returns how many frames carried the clip; after a non-looping clip ends the
  // rest is silence.
  int render(std::int16_t* out, int frames, int channels);
  bool finished() const { return finished_.load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<const AudioClip> clip_;
  double position_ = 0.0;  // in clip samples
  int outputRate_ = 0;
  std::atomic<float> pitch_{1.0f};
  std::atomic<bool> loop_{false};
  std::atomic<bool> finished_{true};
};

}  // namespace engine
