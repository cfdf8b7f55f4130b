#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/AnimationClip.h"

namespace engine {

// A small animation controller: named states, each playing one clip (or none: hold the pose),
// with transitions fired by triggers and booleans.
//
// Each frame (onFrame, game time unless told otherwise) it takes at most one transition, in
// the order they were added: from the current state, or from any state (`kAnyState`). A trigger
// stays set until a transition consumes it; an any-state transition re-enters the current state
// only on a trigger (a second shake restarts the shake). Entering a state starts its clip at 0
// and the same frame advances it. A clip that ends holds its last pose and, if its state names a
// next state, moves on to it. Clip events call the named operation on every component of this
// object that offers one (the mission banner's "AnimEnd"); an operation nobody offers is logged.
//
// Becoming enabled (again) re-enters the default state (the first added unless set), so a
// re-shown banner plays again; restart() additionally puts every animated target back to its
// rest pose, taken when the animator first played, and clears the parameters.
// Triggers and bools must be used by some transition; others are logged and ignored.
class Animator : public Component {
 public:
  static constexpr std::string_view kAnyState = "";

  Animator& addState(std::string name, AnimationClip clip = AnimationClip{}, std::string next = {});
  Animator& addTransition(std::string from, std::string to, std::string trigger);
  Animator& addBoolTransition(std::string from, std::string to, std::string boolName, bool value);
  void setDefaultState(std::string_view name);

  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;

  // Jumps to a state now, whatever the transitions say.
  void play(std::string_view state);
  void restart();
  void setUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  // What it moves is only ever looked at (a spinning coin's look): while the world is not
  // drawn it keeps its states, time and events but leaves the targets be; the first frame
  // drawn poses them where the clips are by then.
  void setLooksOnly(bool looksOnly) { looksOnly_ = looksOnly; }

  // Empty before the first state is entered.
  const std::string& currentState() const;
  float stateTime() const { return time_; }
  // The current state's clip has reached its end (never for looping clips).
  bool clipFinished() const { return finished_; }

  std::string_view typeName() const override { return "Animator"; }

 protected:
  void onEnable() override;
  void onFrame() override;

 private:
  struct State {
    std::string name;
    AnimationClip clip;
    std::string next;
    // The length of a looping clip with nothing to fire (a spinner), whose clock alone runs
    // while undrawn; 0 for any other.
    float clockOnlyLength = 0.0f;
  };
  struct Transition {
    std::string from;
    std::string to;
    std::string parameter;
    bool isTrigger = true;
    bool value = true;
  };
  struct Binding {
    std::string target;
    Ref<GameObject> object;
    Vec3 restPosition{0.0f};
    Quat restRotation{1, 0, 0, 0};
    Vec3 restScale{1.0f};
  };
  using Parameter = std::pair<std::string, bool>;

  int findState(std::string_view name) const;
  void enter(int state);
  void step(float dt);
  bool takeTransition();
  // Fires the events in (from, to], or [from, to] with `inclusive`; false once this animator
  // was left, hidden or switched to another state by one of them.
  bool fireEvents(float from, float to, bool inclusive);
  void dispatch(const std::string& operation);
  void sample(float time);
  Binding* bind(const std::string& target);
  Parameter* parameter(std::vector<Parameter>& list, std::string_view name);
  void declare(std::vector<Parameter>& list, const std::string& name);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Parameter> triggers_;
  std::vector<Parameter> bools_;
  std::vector<Binding> bindings_;
  int default_ = 0;
  int current_ = -1;
  float time_ = 0.0f;
  bool finished_ = false;
  bool unscaledTime_ = false;
  bool looksOnly_ = false;
  unsigned generation_ = 0;  // bumped on every state entry, so events notice a switch
};

}  // namespace engine
