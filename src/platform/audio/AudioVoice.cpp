/*
 * Resamples a mono clip to the device's rate, one block per mixer callback, each block carrying on
 * where the last one stopped. Pitch and loop cross threads as atomics and are read once per block.
 * A finished voice yields silence until it is started again.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace engine {

void AudioVoice::start(std::shared_ptr<const AudioClip> clip, float pitch, bool loop, int outputRate) {
  clip_ = std::move(clip);
  position_ = 0.0;
  outputRate_ = outputRate;
  setPitch(pitch);
  setLoop(loop);
  // An empty clip or a zero rate counts as finished, so render never indexes an empty clip or
  // divides by zero.
  finished_.store(!clip_ || clip_->frames() == 0 || outputRate <= 0, std::memory_order_relaxed);
}

void AudioVoice::clear() {
  clip_.reset();
  finished_.store(true, std::memory_order_relaxed);
}

int AudioVoice::render(std::int16_t* out, int frames, int channels) {
  int sounding = 0;
  if (!finished()) {
    const auto& samples = clip_->samples();
    const double n = static_cast<double>(samples.size());
    // A 22050 Hz clip at pitch 1 on a 44100 Hz device advances 0.5 samples per frame.
    const double step = std::max(0.0f, pitch_.load(std::memory_order_relaxed)) *
                        static_cast<double>(clip_->sampleRate()) / outputRate_;
    const bool loop = loop_.load(std::memory_order_relaxed);
    for (; sounding < frames; ++sounding) {
      const auto i = static_cast<std::size_t>(position_);
      const double frac = position_ - static_cast<double>(i);
      const double s0 = samples[i];
      const double s1 = i + 1 < samples.size() ? samples[i + 1] : (loop ? samples[0] : 0.0);
      const auto v = static_cast<std::int16_t>(std::lround(s0 + (s1 - s0) * frac));
      std::fill(out + sounding * channels, out + (sounding + 1) * channels, v);
      position_ += step;
      if (position_ >= n) {
        if (!loop) {
          ++sounding;
          finished_.store(true, std::memory_order_relaxed);
          break;
        }
        // A step can exceed the whole clip, so the remainder is taken: 9.5 in a 4-sample clip
        // becomes 1.5.
        position_ = std::fmod(position_, n);
      }
    }
  }
  std::fill(out + sounding * channels, out + frames * channels, std::int16_t{0});
  return sounding;
}

}  // namespace engine
