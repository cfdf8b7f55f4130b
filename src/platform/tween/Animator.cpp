/*
 * Runs a state machine over clips and writes their poses to transforms. onFrame() hands the
 * frame's time to step(), which tries a transition, advances time_, samples the clip and fires the
 * events passed on the way. States are entered through enter(), which rewinds the clock and bumps
 * generation_. Clip events can call back into play() or disable this animator, so step() stops for
 * the frame when fireEvents() or takeTransition() returns false.
 */
#include "platform/tween/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

namespace {
constexpr float kEndSlack = 1e-5f;  // frame times summed in float fall a hair short of a clip's end
}

Animator& Animator::addState(std::string name, AnimationClip clip, std::string next) {
  // Read before the clip is moved into the state below. A loop with events gets 0 and so takes the
  // full step() even while undrawn.
  const float clockOnly = clip.loops() && clip.events().empty() ? clip.duration() : 0.0f;
  states_.push_back(State{std::move(name), std::move(clip), std::move(next), clockOnly});
  return *this;
}

Animator& Animator::addTransition(std::string from, std::string to, std::string trigger) {
  declare(triggers_, trigger);
  transitions_.push_back(Transition{std::move(from), std::move(to), std::move(trigger), true, true});
  return *this;
}

// Bools start out false, so a transition with value false can be taken from the first step on,
// before anyone calls setBool().
Animator& Animator::addBoolTransition(std::string from, std::string to, std::string boolName, bool value) {
  declare(bools_, boolName);
  transitions_.push_back(Transition{std::move(from), std::move(to), std::move(boolName), false, value});
  return *this;
}

void Animator::setDefaultState(std::string_view name) {
  const int i = findState(name);
  if (i < 0) {
    Log::error("Animator on '" + gameObject().name() + "' has no state \"" + std::string(name) + "\"");
    return;
  }
  // Only the index is stored: the state must already have been added, and the current state plays
  // on until the default is next entered.
  default_ = i;
}

// Declaring a name again keeps its current value, so several transitions can share one parameter.
void Animator::declare(std::vector<Parameter>& list, const std::string& name) {
  if (!parameter(list, name)) list.emplace_back(name, false);
}

Animator::Parameter* Animator::parameter(std::vector<Parameter>& list, std::string_view name) {
  for (Parameter& p : list)
    if (p.first == name) return &p;
  return nullptr;
}

void Animator::setTrigger(std::string_view name) {
  if (Parameter* p = parameter(triggers_, name)) {
    p->second = true;
    return;
  }
  Log::error("Animator on '" + gameObject().name() + "' has no trigger \"" + std::string(name) + "\"");
}

void Animator::resetTrigger(std::string_view name) {
  if (Parameter* p = parameter(triggers_, name)) p->second = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
  for (const Parameter& p : triggers_)
    if (p.first == name) return p.second;
  return false;
}

void Animator::setBool(std::string_view name, bool value) {
  if (Parameter* p = parameter(bools_, name)) {
    p->second = value;
    return;
  }
  Log::error("Animator on '" + gameObject().name() + "' has no bool \"" + std::string(name) + "\"");
}

bool Animator::getBool(std::string_view name) const {
  for (const Parameter& p : bools_)
    if (p.first == name) return p.second;
  return false;
}

int Animator::findState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNone;
}

void Animator::play(std::string_view state) {
  const int i = findState(state);
  if (i < 0) {
    Log::error("Animator on '" + gameObject().name() + "' has no state \"" + std::string(state) + "\"");
    return;
  }
  enter(i);
}

void Animator::restart() {
  // Done before entering the default state, whose clip poses only its own tracks; whatever other
  // states moved would otherwise stay where it was.
  for (Binding& b : bindings_) {
    if (GameObject* o = b.object.get()) {
      o->transform().setLocalPosition(b.restPosition);
      o->transform().setLocalRotation(b.restRotation);
      o->transform().setLocalScale(b.restScale);
    }
  }
  // Cleared before enter(), so a parameter set by an event at time 0 of the default state
  // survives.
  for (Parameter& p : triggers_) p.second = false;
  for (Parameter& p : bools_) p.second = false;
  if (states_.empty()) {
    current_ = -1;
  } else {
    enter(default_);
  }
}

// Unlike restart(), this leaves parameters and the targets' current poses as they are, apart from
// what the default clip sets.
void Animator::onEnable() {
  if (states_.empty()) {
    current_ = -1;
  } else {
    enter(default_);
  }
}

void Animator::onFrame() {
  World& w = world();
  const float dt = unscaledTime_ ? w.clock().unscaledDeltaTime() : w.clock().deltaTime();
  // With no transitions to take and no events to fire, only the clock can change, so step() can be
  // skipped.
  if (looksOnly_ && current_ >= 0 && !finished_ && transitions_.empty() && !w.drawn()) {
    const float length = states_[static_cast<std::size_t>(current_)].clockOnlyLength;
    if (length > 0.0f) {
      // What step() does for such a clip, its pose aside: the very same sums.
      time_ += dt;
      while (time_ >= length - kEndSlack) time_ = std::max(0.0f, time_ - length);
      return;
    }
  }
  step(dt);
}

// Finds a target once and caches it by its path, along with its rest pose. A missing target is
// cached too, with an empty object, so its error is logged only once. The returned pointer holds
// only until the next bind(), which may grow the vector.
Animator::Binding* Animator::bind(const std::string& target) {
  for (Binding& b : bindings_)
    if (b.target == target) return &b;
  Transform* t = &transform();
  // For "Body/Wheel" this finds "Body" under this object, then "Wheel" under that; begin goes 0,
  // 5, 11 and ends past the size of 10. An empty target skips the loop and stays on the animated
  // object.
  for (std::size_t begin = 0; t && begin < target.size();) {
    const std::size_t slash = std::min(target.find('/', begin), target.size());
    t = t->find(std::string_view(target).substr(begin, slash - begin));
    begin = slash + 1;
  }
  Binding b;
  b.target = target;
  if (t) {
    b.object = &t->gameObject();
    b.restPosition = t->localPosition();
    b.restRotation = t->localRotation();
    b.restScale = t->localScale();
  } else {
    Log::error("Animator on '" + gameObject().name() + "' has no child \"" + target + "\" to animate");
  }
  bindings_.push_back(std::move(b));
  return &bindings_.back();
}

void Animator::enter(int state) {
  current_ = state;
  time_ = 0.0f;
  finished_ = false;
  ++generation_;
  // Binds every state's targets on first play, so each rest pose is taken before anything moves.
  for (const State& s : states_)
    for (const AnimationClip::Track& track : s.clip.tracks()) bind(track.target);
  sample(0.0f);
  // step() leaves out the start of its range, so events at time 0 have to be fired here.
  fireEvents(0.0f, 0.0f, true);
}

bool Animator::takeTransition() {
  for (const Transition& tr : transitions_) {
    const bool fromAny = tr.from.empty();
    if (!fromAny && tr.from != currentState()) continue;
    const int to = findState(tr.to);
    // An any-state bool transition into the current state would otherwise restart it on every
    // frame the bool holds.
    if (to < 0 || (fromAny && to == current_ && !tr.isTrigger)) continue;
    Parameter* p = parameter(tr.isTrigger ? triggers_ : bools_, tr.parameter);
    if (!p || p->second != tr.value) continue;
    // Consumed before entering, so an event at the new state's start can set the same trigger
    // again.
    if (tr.isTrigger) p->second = false;
    const unsigned generation = generation_;
    enter(to);
    // One entry adds exactly 1. If generation_ went from 7 to 9, an event during enter() switched
    // state again, and this frame goes no further.
    return generation_ == generation + 1 && isActiveAndEnabled();
  }
  return true;
}

void Animator::step(float dt) {
  if (current_ < 0) {
    if (states_.empty()) return;
    enter(default_);
  }
  // Transitions are tried first, so a finished clip holding its last pose can still be left.
  if (!takeTransition() || finished_) return;
  const AnimationClip& clip = states_[static_cast<std::size_t>(current_)].clip;
  const float length = clip.duration();
  float previous = time_;
  time_ += dt;
  if (clip.loops() && length > 0.0f) {
    // One pass per cycle completed. With length 1, going from 0.9 to 1.15 fires events in (0.9,
    // 1], wraps to 0.15 and fires those at 0; the code after the loop poses at 0.15 and fires (0,
    // 0.15].
    while (time_ >= length - kEndSlack) {
      if (!fireEvents(previous, length, false)) return;
      // The slack lets a cycle end slightly early: 0.999995 of 1 would wrap to a negative time
      // without the clamp.
      time_ = std::max(0.0f, time_ - length);
      previous = 0.0f;
      if (!fireEvents(0.0f, 0.0f, true)) return;
    }
    sample(time_);
    fireEvents(previous, time_, false);
    return;
  }
  if (time_ < length - kEndSlack) {
    sample(time_);
    fireEvents(previous, time_, false);
    return;
  }
  // Snapped to the exact end so that events placed there are within range. A state with no clip
  // has length 0 and finishes on its first step, moving straight on to its next state if it names
  // one.
  time_ = length;
  finished_ = true;
  sample(length);
  if (!fireEvents(previous, length, false)) return;
  const std::string next = states_[static_cast<std::size_t>(current_)].next;
  if (next.empty()) return;
  const int n = findState(next);
  if (n < 0) {
    Log::error("Animator on '" + gameObject().name() + "' has no state \"" + next + "\" to go on to");
    return;
  }
  // The next clip starts at 0; time left over past this clip's end isn't carried across.
  enter(n);
}

bool Animator::fireEvents(float from, float to, bool inclusive) {
  const AnimationClip& clip = states_[static_cast<std::size_t>(current_)].clip;
  if (clip.events().empty()) return true;
  // The names are copied out before the first call, since an operation may change the states that
  // the clip reference points into.
  std::vector<std::string> due;
  for (const AnimationClip::Event& e : clip.events()) {
    const float t = clip.eventTime(e);
    if ((t > from || (inclusive && t >= from)) && t <= to) due.push_back(e.operation);
  }
  if (due.empty()) return true;
  const Ref<Animator> self(this);
  const unsigned generation = generation_;
  for (const std::string& operation : due) {
    dispatch(operation);
    // The ref is tested first, so the animator's own members aren't consulted once it reads empty.
    if (!self || !isActiveAndEnabled() || generation_ != generation) return false;
  }
  return true;
}

void Animator::dispatch(const std::string& operation) {
  // Collected first: an operation may add or remove components of this object.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : gameObject().components())
    if (!c->destroyed() && c->operations().find(operation)) receivers.emplace_back(c.get());
  if (receivers.empty()) {
    Log::error("Animation event \"" + operation + "\" on '" + gameObject().name() +
               "': no component offers it");
    return;
  }
  // Each ref is looked up again just before its call, because an earlier receiver may have removed
  // a later one.
  for (const Ref<Component>& r : receivers)
    if (Component* c = r.get()) c->callOperation(operation);
}

void Animator::sample(float time) {
  if (looksOnly_ && !world().drawn()) return;
  const AnimationClip& clip = states_[static_cast<std::size_t>(current_)].clip;
  for (const AnimationClip::Track& track : clip.tracks()) {
    // A track without keys samples as zero, which would move the target to the origin or shrink it
    // to nothing.
    if (track.keys.empty()) continue;
    const Binding* b = bind(track.target);
    GameObject* o = b->object.get();
    if (!o) continue;
    Transform& t = o->transform();
    const Vec3 v = AnimationClip::sample(track, time);
    switch (track.property) {
      // Offsets build on the stored rest pose, not the current one, so they don't pile up from
      // frame to frame. A rest scale of 2 with a key of 1.5 always gives 3.
      case AnimProperty::Position: t.setLocalPosition(track.offset ? b->restPosition + v : v); break;
      case AnimProperty::Rotation:
        t.setLocalRotation(track.offset ? b->restRotation * quatFromEuler(v) : quatFromEuler(v));
        break;
      case AnimProperty::Scale: t.setLocalScale(track.offset ? b->restScale * v : v); break;
    }
  }
}

}  // namespace engine
