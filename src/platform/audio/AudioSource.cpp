/*
 * Keeps the playback state of a clip and its one-shots by the world's unscaled clock and makes
 * mixer channels follow it. While playing, the clip's position is a stored base plus the time
 * since it was stored, times pitch, so the base must be settled before anything that changes this
 * sum. Playing asks Audio for a channel; a result of -1 leaves the state running without sound,
 * and Audio ignores that number in later calls. Sources holding a channel are watched, and Audio
 * syncs them at each frame end.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// Frame times are sums of floating-point steps; a clip counts as over within a microsecond
// of its end, so 25 frames of 0.02 s end a 0.5 s clip whatever the rounding.
constexpr double kEndSlack = 1e-6;
}  // namespace

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

bool AudioSource::setClip(std::string_view name) {
  auto clip = AudioClip::load(name);
  const bool found = clip != nullptr;
  setClip(std::move(clip));
  return found;
}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::setPitch(float pitch) {
  // Time already played must be counted at the old pitch: 2 s at pitch 1 and then 1 s at pitch 2
  // make 4 s of clip, where the new pitch applied to all 3 s would give 6.
  settle();
  pitch_ = std::max(0.0f, pitch);
}

void AudioSource::setLoop(bool loop) {
  settle();
  // The position counts every pass, so a 0.5 s clip looped for 1.3 s is cut back to 0.3 s and
  // plays 0.2 s more. Left at 1.3 it would count as over at once.
  if (loop_ && !loop && clip_ && clip_->length() > 0.0) position_ = std::fmod(position_, clip_->length());
  loop_ = loop;
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
  minDistance_ = std::max(0.0f, minDistance);
  maxDistance_ = std::max(minDistance_, maxDistance);
}

double AudioSource::now() const { return world().clock().unscaledTime(); }

double AudioSource::position() const {
  return state_ == State::Playing ? position_ + (now() - since_) * pitch_ : position_;
}

bool AudioSource::clipSounding() const {
  return state_ == State::Playing && clip_ && (loop_ || position() + kEndSlack < clip_->length());
}

void AudioSource::settle() {
  if (state_ != State::Playing) return;
  // The position is read against the old since_, so since_ may only move afterwards.
  position_ = position();
  since_ = now();
  if (!clipSounding()) state_ = State::Stopped;
}

Audio* AudioSource::audio() const { return world().subsystem<Audio>(); }

bool AudioSource::canPlay() const {
  // Not isActiveAndEnabled(): a component enabled before this one on the same object may play
  // it from its own onEnable, before this one has been told.
  return enabled() && !destroyed() && gameObject().activeInHierarchy();
}

void AudioSource::play() {
  if (!canPlay()) return;
  // Held one-shots share the paused flag with the clip, so they resume here too and get their end
  // times back.
  unpause();
  Audio* out = audio();
  // Freeing the old channel first lets a restart succeed even when every channel is busy.
  if (out && channel_ >= 0) out->stopVoice(channel_);
  channel_ = -1;
  state_ = clip_ && clip_->length() > 0.0 ? State::Playing : State::Stopped;
  position_ = 0.0;
  since_ = now();
  if (out && state_ == State::Playing) channel_ = out->startVoice(clip_, pitch_, loop_, effectiveVolume());
  if (out) updateWatch(*out);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!canPlay() || !clip || clip->length() <= 0.0) return;
  if (paused_) return;  // a paused source stays silent
  // A 3 s clip at pitch 2 lasts 1.5 s; at pitch 0 it never reaches its end.
  const double duration = pitch_ > 0.0f ? clip->length() / pitch_ : std::numeric_limits<double>::infinity();
  const float scale = std::max(0.0f, volumeScale);
  Audio* out = audio();
  const int channel = out ? out->startVoice(clip, pitch_, false, effectiveVolume() * scale) : -1;
  oneShots_.push_back({std::move(clip), now() + duration, scale, pitch_, channel});
  if (out) updateWatch(*out);
}

void AudioSource::stop() {
  // The one-shots still hold their channel numbers here, so this must come before the list is
  // cleared.
  releaseVoices(audio());
  state_ = State::Stopped;
  position_ = 0.0;
  oneShots_.clear();
}

void AudioSource::pause() {
  if (paused_) return;
  // A clip that has just run out becomes stopped here rather than being held as paused.
  settle();
  if (state_ != State::Playing && oneShots_.empty()) return;
  if (state_ == State::Playing) state_ = State::Paused;
  Audio* out = audio();
  const double t = now();
  for (OneShot& shot : oneShots_) {
    // A shot ending at 12 and paused at 10 keeps 2, the seconds left; unpausing at 50 makes it end
    // at 52.
    shot.endsAt -= t;
    if (out) out->pauseVoice(shot.channel, true);
  }
  if (out) out->pauseVoice(channel_, true);
  paused_ = true;
}

void AudioSource::unpause() {
  if (!paused_) return;
  paused_ = false;
  Audio* out = audio();
  const double t = now();
  for (OneShot& shot : oneShots_) {
    shot.endsAt += t;
    if (out) out->pauseVoice(shot.channel, false);
  }
  if (state_ == State::Paused) {
    state_ = State::Playing;
    since_ = t;
  }
  if (out) out->pauseVoice(channel_, false);
}

bool AudioSource::isPlaying() const {
  if (clipSounding()) return true;
  // While paused, endsAt holds seconds left and cannot be compared with the clock.
  if (paused_) return false;
  const double t = now();
  return std::any_of(oneShots_.begin(), oneShots_.end(), [t](const OneShot& s) { return t + kEndSlack < s.endsAt; });
}

double AudioSource::time() const {
  if (!clip_ || clip_->length() <= 0.0) return 0.0;
  const double p = position();
  return loop_ ? std::fmod(p, clip_->length()) : std::min(p, clip_->length());
}

// For example, volume 0.5, master 0.5, group 1 and distance 12 between limits 10 and 15 give 0.5 ×
// 0.5 × 1 × 0.6 = 0.15. A spatial source with no listener gets no fall-off.
float AudioSource::effectiveVolume() const {
  const Audio* out = audio();
  float gain = volume_;
  if (!out) return gain;
  gain *= out->masterVolume() * out->groupVolume(group_);
  if (spatial_)
    if (const AudioListener* listener = out->listener()) {
      const float distance = glm::length(transform().position() - listener->transform().position());
      gain *= Audio::distanceGain(distance, minDistance_, maxDistance_);
    }
  return gain;
}

void AudioSource::releaseVoices(Audio* out) {
  if (out) {
    out->stopVoice(channel_);
    for (const OneShot& shot : oneShots_) out->stopVoice(shot.channel);
    out->unwatch(*this);
  }
  channel_ = -1;
  for (OneShot& shot : oneShots_) shot.channel = -1;
  watched_ = false;
  paused_ = false;
}

void AudioSource::updateWatch(Audio& out) {
  const bool needed = channel_ >= 0 || std::any_of(oneShots_.begin(), oneShots_.end(),
                                                   [](const OneShot& s) { return s.channel >= 0; });
  // watched_ mirrors membership of Audio's list, which is searched only when the need changes.
  if (needed && !watched_) out.watch(*this);
  if (!needed && watched_) out.unwatch(*this);
  watched_ = needed;
}

void AudioSource::sync(Audio& out) {
  settle();
  const float gain = effectiveVolume();
  if (channel_ >= 0) {
    // A paused clip keeps its channel, and its volume still follows the settings.
    if (state_ == State::Stopped) {
      out.stopVoice(channel_);
      channel_ = -1;
    } else {
      out.updateVoice(channel_, pitch_, loop_, gain);
    }
  }
  const double t = now();
  std::erase_if(oneShots_, [&](const OneShot& shot) {
    if (paused_ || t + kEndSlack < shot.endsAt) {
      out.updateVoice(shot.channel, shot.pitch, false, gain * shot.scale);
      return false;
    }
    out.stopVoice(shot.channel);
    return true;
  });
  // This comes last because it may take the source out of the list Audio is walking.
  updateWatch(out);
}

}  // namespace engine
