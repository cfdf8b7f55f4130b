#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class AnimProperty { Position, Rotation, Scale };

// One key of a track. Rotations are Euler degrees, interpolated as angles (so a track can turn
// more than half a circle between keys). `ease` shapes the way from this key to the next.
struct Keyframe {
  float time = 0.0f;
  Vec3 value{0.0f};
  Ease ease = Ease::Linear;
};

// A small authored motion: keyframed tracks on the local position, rotation or scale of the
// animated object or of a child found by name ("Body" or "Body/Wheel"), and named events.
// An absolute track sets the property to its values; an offset track applies them to the
// target's rest pose (added to position, turned about its own axes, multiplied into scale), so
// one clip fits any object. Plain data: an Animator plays it.
class AnimationClip {
 public:
  struct Track {
    std::string target;  // "" is the animated object itself
    AnimProperty property = AnimProperty::Position;
    bool offset = false;
    std::vector<Keyframe> keys;  // kept sorted by time
  };
  struct Event {
    float time = 0.0f;  // negative: at the clip's end
    std::string operation;
  };

  explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

  AnimationClip& track(AnimProperty property, std::vector<Keyframe> keys, std::string target = {});
  AnimationClip& offsetTrack(AnimProperty property, std::vector<Keyframe> keys, std::string target = {});
  // Calls `operation` on the components of the animated object that offer it, when the clip's
  // time passes `time` (every cycle of a looping clip).
  AnimationClip& event(float time, std::string operation);
  AnimationClip& endEvent(std::string operation) { return event(-1.0f, std::move(operation)); }
  AnimationClip& looping(bool loop = true);
  // Overrides the length, which is otherwise the time of the last key or event.
  AnimationClip& length(float seconds);

  const std::string& name() const { return name_; }
  bool loops() const { return loop_; }
  float duration() const;
  bool empty() const { return tracks_.empty() && events_.empty(); }
  const std::vector<Track>& tracks() const { return tracks_; }
  const std::vector<Event>& events() const { return events_; }
  float eventTime(const Event& e) const { return e.time < 0.0f ? duration() : e.time; }

  // The track's value at `time`, held at the first and last keys beyond them.
  static Vec3 sample(const Track& track, float time);

 private:
  AnimationClip& add(AnimProperty property, std::vector<Keyframe> keys, std::string target, bool offset);

  std::string name_;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
  bool loop_ = false;
  float length_ = -1.0f;
};

}  // namespace engine
