#pragma once

#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"

namespace engine {

// A handle on one tween, made by the factories below and tuned by chaining:
//   Tween::scaleBy(button, Vec2{1.3f, 1.3f}, 0.3f).ease(Ease::QuadIn).loop(LoopType::PingPong);
//   Tween::moveFrom(popup, {0, 1000, 0}, 0.4f).ease(Ease::Spring);
// Defaults: local space, no delay, linear, no loop, game time (stops while the time scale is 0;
// unscaledTime() makes it run on real time). Values:
//   to    goes from wherever the object is when the delay ends to the given value;
//   from  jumps to the given value at once and goes back to where the object was when made;
//   by    adds the offset (position), multiplies by the factors (scale) or turns by the Euler
//         degrees about the object's own axes (rotation; world axes in world space), from
//         wherever the object is when the delay ends.
// Vec2 overloads drive x and y only and leave z alone (screen objects). Scale is always local.
// A new tween does not stop others on the same object: call stopAll first when restarting one.
// The handle is weak: it reads as finished once the tween ends, stops or loses its object.
class Tween {
 public:
  Tween() = default;

  static Tween moveTo(GameObject& object, const Vec3& target, float duration);
  static Tween moveFrom(GameObject& object, const Vec3& from, float duration);
  static Tween moveBy(GameObject& object, const Vec3& offset, float duration);
  static Tween moveTo(GameObject& object, const Vec2& target, float duration);
  static Tween moveFrom(GameObject& object, const Vec2& from, float duration);
  static Tween moveBy(GameObject& object, const Vec2& offset, float duration);
  // Euler targets take the shorter way round on each axis; quaternion targets interpolate
  // spherically.
  static Tween rotateTo(GameObject& object, const Vec3& eulerDegrees, float duration);
  static Tween rotateTo(GameObject& object, const Quat& target, float duration);
  static Tween rotateBy(GameObject& object, const Vec3& eulerDegrees, float duration);
  static Tween scaleTo(GameObject& object, const Vec3& target, float duration);
  static Tween scaleFrom(GameObject& object, const Vec3& from, float duration);
  static Tween scaleBy(GameObject& object, const Vec3& factors, float duration);
  static Tween scaleTo(GameObject& object, const Vec2& target, float duration);
  static Tween scaleFrom(GameObject& object, const Vec2& from, float duration);
  static Tween scaleBy(GameObject& object, const Vec2& factors, float duration);

  // Ends every tween on the object (not its children); with `complete` each one first jumps
  // to its final value and calls its completion callback (an endless one to its target).
  static void stopAll(GameObject& object, bool complete = false);
  // Tweens running or waiting on the object.
  static int countOn(const GameObject& object);

  // Waits this long (in the tween's time base) before starting.
  Tween& delay(float seconds);
  Tween& ease(Ease curve);
  // `loops` counts legs: a ping-pong leg is one way, so 2 is there and back; -1 is forever.
  Tween& loop(LoopType type, int loops = -1);
  // A "from" tween already jumped in local space; switching space redoes the jump.
  Tween& space(Space s);
  Tween& inWorld() { return space(Space::World); }
  Tween& unscaledTime(bool unscaled = true);
  // Called once when the last leg ends (or on a completing stop), never when the object dies.
  Tween& onComplete(std::function<void()> callback);

  bool running() const;
  void stop(bool complete = false);

 private:
  Tween(Tweener& tweener, std::shared_ptr<Tweener::Entry> entry) : tweener_(&tweener), entry_(entry) {}
  static Tween make(GameObject& object, Tweener::Property property, Tweener::Kind kind, const Vec3& value,
                    unsigned axes, float duration);
  Tweener::Entry* entry() const;

  Tweener* tweener_ = nullptr;
  std::weak_ptr<Tweener::Entry> entry_;
};

}  // namespace engine
