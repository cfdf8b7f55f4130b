/*
 * Builds clips through chained calls and works out their length and poses on demand. Both kinds of
 * track go through add(), which sorts the keys; duration() relies on that order to find a track's
 * end, and sample() to search it. No playback position is kept here: the caller passes the time
 * in.
 */
#include "platform/tween/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip& AnimationClip::add(AnimProperty property, std::vector<Keyframe> keys, std::string target,
                                  bool offset) {
  // Stable, so two keys at the same time keep their given order and make a jump: motion heads for
  // the first, then continues from the second.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks_.push_back(Track{std::move(target), property, offset, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::track(AnimProperty property, std::vector<Keyframe> keys, std::string target) {
  return add(property, std::move(keys), std::move(target), false);
}

AnimationClip& AnimationClip::offsetTrack(AnimProperty property, std::vector<Keyframe> keys, std::string target) {
  return add(property, std::move(keys), std::move(target), true);
}

AnimationClip& AnimationClip::event(float time, std::string operation) {
  events_.push_back(Event{time, std::move(operation)});
  return *this;
}

AnimationClip& AnimationClip::looping(bool loop) {
  loop_ = loop;
  return *this;
}

AnimationClip& AnimationClip::length(float seconds) {
  // Clamped because a negative length_ means "not set"; length(0) is a real length of zero.
  length_ = std::max(seconds, 0.0f);
  return *this;
}

float AnimationClip::duration() const {
  if (length_ >= 0.0f) return length_;
  float end = 0.0f;
  for (const Track& t : tracks_)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (const Event& e : events_) end = std::max(end, e.time);
  return end;
}

Vec3 AnimationClip::sample(const Track& track, float time) {
  const std::vector<Keyframe>& keys = track.keys;
  if (keys.empty()) return Vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above leave time strictly between the first and last keys, so both neighbours
  // exist. With linear keys at 0 and 2, time 0.5 gives f = 0.25.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? applyEase(a.ease, (time - a.time) / span) : 1.0f;
  return a.value + (b.value - a.value) * f;
}

}  // namespace engine
