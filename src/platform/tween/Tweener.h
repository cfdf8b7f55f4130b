#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class LoopType { None, Loop, PingPong };
enum class Space { Local, World };

// Runs every tween of a world: once per frame, at the frame's beginning (before starts, steps and
// frame updates, so game code and rendering see this frame's pose). A tween made during a frame
// therefore first moves at the next one. Tweens live here, not on their objects; each holds a
// weak handle and dies silently with its object. While the object is inactive in the scene its
// tweens wait (delay included) and resume when it is shown again. Game code uses Tween; this
// class is the engine side. The curves are tweeny's easing equations (Ease); the timing is ours,
// since tweeny's tween objects count whole milliseconds and know nothing of objects, axes, leg
// counts or a second clock.
class Tweener : public Subsystem {
 public:
  enum class Property { Position, Rotation, Scale };
  enum class Kind { To, From, By };
  enum class RotationPath { Euler, Slerp };

  // One tween. Authored settings first, then the run state.
  struct Entry {
    Ref<GameObject> object;
    Property property = Property::Position;
    Kind kind = Kind::To;
    Space space = Space::Local;
    RotationPath path = RotationPath::Euler;
    Vec3 value{0.0f};                   // target, from value or offset (Euler degrees for rotations)
    Quat rotationValue{1, 0, 0, 0};     // target of a quaternion rotate-to
    unsigned axes = 0b111;              // x, y, z bits: the components this tween writes
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::None;
    int loops = 1;  // legs to play; -1 forever
    bool unscaledTime = false;
    std::function<void()> onComplete;

    bool started = false;
    bool dead = false;
    bool forward = true;
    int legsDone = 0;
    double delayLeft = 0.0;
    double elapsed = 0.0;
    Vec3 start{0.0f};
    Vec3 end{0.0f};
    Quat startRotation{1, 0, 0, 0};
    Quat endRotation{1, 0, 0, 0};
  };

  // The world's tweener, added on first use.
  static Tweener& of(World& world);

  std::shared_ptr<Entry> add(Entry entry);
  // Ends every tween of the object; with `complete`, each first jumps to its final value and
  // reports completion.
  void stopAll(const GameObject& object, bool complete);
  void stop(Entry& entry, bool complete);
  int countOn(const GameObject& object) const;
  std::size_t size() const { return entries_.size(); }

  // Advances every tween by one frame of `gameSeconds` (scaled) or `realSeconds` (unscaled).
  void advance(float gameSeconds, float realSeconds);
  // Reads and writes the position or scale a tween drives, in its space (only its axes are
  // written). Public for "from" tweens, which jump when they are made.
  static Vec3 read(const Entry& e, GameObject& object);
  static void write(const Entry& e, GameObject& object, const Vec3& value);
  static Quat readRotation(const Entry& e, GameObject& object);
  static void writeRotation(const Entry& e, GameObject& object, const Quat& value);

  void frameBegin(World& world) override;

 private:
  void begin(Entry& e, GameObject& object);
  void apply(Entry& e, GameObject& object, float fraction);
  void finish(Entry& e, GameObject& object);
  bool finalLegForward(const Entry& e) const;

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
