#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Operations.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// A behaviour attached to a GameObject. The world calls, in this order:
//   onCreate      once, the first time the object is active in the scene (for a scene load or a
//                 template, after every object of it exists);
//   onEnable      each time it becomes active and enabled;
//   onStart       once, before its first physics step or frame;
//   onPhysicsStep each fixed step (none while the time scale is 0);
//   onFrame, then onAfterFrame once every onFrame of the frame has run;
//   onDisable     each time it stops being active and enabled;
//   onDestroy     once, when it or its object is destroyed (a scene load destroys everything
//                 that does not survive it).
// Contact, trigger, pause and quit callbacks arrive only while it is active and enabled.
class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the scene, and not destroyed.
  bool isActiveAndEnabled() const { return activeAndEnabled_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }

  // Delayed calls by operation name (see Operations), in game time. A delay of 0 runs at the
  // next frame. Calls still run while the object is inactive and are dropped once this
  // component is destroyed. Cancelling a name cancels every pending call of it on this
  // component only.
  void invoke(std::string_view operation, float delay);
  void invokeRepeating(std::string_view operation, float firstDelay, float period);
  void cancelInvoke(std::string_view operation);
  void cancelAllInvokes();

  // Runs `routine` at once up to its first wait; it is resumed at most once per frame and
  // ends with this component.
  RoutineHandle startRoutine(Routine routine);
  void stopAllRoutines();

  // Calls an operation of this component by name; false (and an error line) when it has none.
  bool callOperation(std::string_view name, std::optional<int> argument = {});
  virtual const Operations& operations() const { return Operations::none(); }
  // The class name, for log lines.
  virtual std::string_view typeName() const { return "Component"; }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  // The three steps below run on every live component each frame. The base versions mark
  // themselves unneeded, so the world stops calling a step a class does not override; an
  // override must therefore never call these base versions.
  virtual void onPhysicsStep() { unusedSteps_ |= kNoPhysicsStep; }
  virtual void onFrame() { unusedSteps_ |= kNoFrame; }
  virtual void onAfterFrame() { unusedSteps_ |= kNoAfterFrame; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onContactBegin(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onApplicationPause(bool) {}
  virtual void onApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;

  static constexpr unsigned char kNoPhysicsStep = 1;
  static constexpr unsigned char kNoFrame = 2;
  static constexpr unsigned char kNoAfterFrame = 4;

  GameObject* object_ = nullptr;
  unsigned char unusedSteps_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool awaitingStart_ = false;  // listed in the world's pending starts
  bool destroyed_ = false;
  bool activeAndEnabled_ = false;
};

}  // namespace engine
