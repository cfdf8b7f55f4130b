/*
 * Turns the factory calls into entries owned by the world's Tweener and lets the chained setters
 * adjust them through a weak handle. The setters find the entry through entry() and do nothing
 * once it has ended, so a chain on a finished tween is harmless. Settings that shape the start
 * pose, the delay and the space, are only taken until the tween has started. The motion itself is
 * computed by Tweener.
 */
#include "platform/tween/Tween.h"

namespace engine {

namespace {
constexpr unsigned kAllAxes = 0b111;
constexpr unsigned kScreenAxes = 0b011;
}  // namespace

// Kind::From may only be used with position or scale, since Tweener::read and write do not handle
// rotations.
Tween Tween::make(GameObject& object, Tweener::Property property, Tweener::Kind kind, const Vec3& value,
                  unsigned axes, float duration) {
  Tweener& tweener = Tweener::of(object.world());
  Tweener::Entry e;
  e.object = &object;
  e.property = property;
  e.kind = kind;
  e.value = value;
  e.axes = axes;
  e.duration = duration;
  std::shared_ptr<Tweener::Entry> added = tweener.add(std::move(e));
  if (kind == Tweener::Kind::From) {
    // Jump now, so the object never shows at its resting place first.
    added->end = Tweener::read(*added, object);
    added->start = value;
    Tweener::write(*added, object, added->start);
    added->start = Tweener::read(*added, object);  // the axes it leaves alone stay put
  }
  return Tween(tweener, added);
}

Tween Tween::moveTo(GameObject& o, const Vec3& v, float d) {
  return make(o, Tweener::Property::Position, Tweener::Kind::To, v, kAllAxes, d);
}
Tween Tween::moveFrom(GameObject& o, const Vec3& v, float d) {
  return make(o, Tweener::Property::Position, Tweener::Kind::From, v, kAllAxes, d);
}
Tween Tween::moveBy(GameObject& o, const Vec3& v, float d) {
  return make(o, Tweener::Property::Position, Tweener::Kind::By, v, kAllAxes, d);
}
Tween Tween::moveTo(GameObject& o, const Vec2& v, float d) {
  return make(o, Tweener::Property::Position, Tweener::Kind::To, Vec3(v, 0.0f), kScreenAxes, d);
}
Tween Tween::moveFrom(GameObject& o, const Vec2& v, float d) {
  return make(o, Tweener::Property::Position, Tweener::Kind::From, Vec3(v, 0.0f), kScreenAxes, d);
}
Tween Tween::moveBy(GameObject& o, const Vec2& v, float d) {
  return make(o, Tweener::Property::Position, Tweener::Kind::By, Vec3(v, 0.0f), kScreenAxes, d);
}

Tween Tween::rotateTo(GameObject& o, const Vec3& euler, float d) {
  return make(o, Tweener::Property::Rotation, Tweener::Kind::To, euler, kAllAxes, d);
}
Tween Tween::rotateTo(GameObject& o, const Quat& target, float d) {
  // The zero Euler value is a filler: on the Slerp path the target comes from rotationValue.
  // Setting it after make() is in time, because a rotation takes its end pose only when it begins.
  Tween t = make(o, Tweener::Property::Rotation, Tweener::Kind::To, Vec3(0.0f), kAllAxes, d);
  t.entry()->path = Tweener::RotationPath::Slerp;
  t.entry()->rotationValue = glm::normalize(target);
  return t;
}
Tween Tween::rotateBy(GameObject& o, const Vec3& euler, float d) {
  return make(o, Tweener::Property::Rotation, Tweener::Kind::By, euler, kAllAxes, d);
}

Tween Tween::scaleTo(GameObject& o, const Vec3& v, float d) {
  return make(o, Tweener::Property::Scale, Tweener::Kind::To, v, kAllAxes, d);
}
Tween Tween::scaleFrom(GameObject& o, const Vec3& v, float d) {
  return make(o, Tweener::Property::Scale, Tweener::Kind::From, v, kAllAxes, d);
}
Tween Tween::scaleBy(GameObject& o, const Vec3& v, float d) {
  return make(o, Tweener::Property::Scale, Tweener::Kind::By, v, kAllAxes, d);
}
Tween Tween::scaleTo(GameObject& o, const Vec2& v, float d) {
  // The 1 in z never reaches the object, as kScreenAxes keeps write() off that axis.
  return make(o, Tweener::Property::Scale, Tweener::Kind::To, Vec3(v, 1.0f), kScreenAxes, d);
}
Tween Tween::scaleFrom(GameObject& o, const Vec2& v, float d) {
  return make(o, Tweener::Property::Scale, Tweener::Kind::From, Vec3(v, 1.0f), kScreenAxes, d);
}
Tween Tween::scaleBy(GameObject& o, const Vec2& v, float d) {
  return make(o, Tweener::Property::Scale, Tweener::Kind::By, Vec3(v, 1.0f), kScreenAxes, d);
}

void Tween::stopAll(GameObject& object, bool complete) {
  // Looks the tweener up without creating one: a world that has none has no tweens to stop.
  if (Tweener* t = object.world().subsystem<Tweener>()) t->stopAll(object, complete);
}

int Tween::countOn(const GameObject& object) {
  const Tweener* t = object.world().subsystem<Tweener>();
  return t ? t->countOn(object) : 0;
}

Tweener::Entry* Tween::entry() const {
  // An ended entry can stay in the tweener's list until the next advance() erases it, so an
  // unexpired handle is not enough. The returned pointer owns nothing and is meant for immediate
  // use.
  std::shared_ptr<Tweener::Entry> e = entry_.lock();
  return e && !e->dead ? e.get() : nullptr;
}

Tween& Tween::delay(float seconds) {
  // The countdown was already copied from the delay when the entry was added, so both have to be
  // set.
  if (Tweener::Entry* e = entry(); e && !e->started) {
    e->delay = seconds;
    e->delayLeft = seconds;
  }
  return *this;
}

Tween& Tween::ease(Ease curve) {
  if (Tweener::Entry* e = entry()) e->ease = curve;
  return *this;
}

Tween& Tween::loop(LoopType type, int loops) {
  if (Tweener::Entry* e = entry()) {
    e->loopType = type;
    // Without this, loop(LoopType::None) would take the default of -1 legs and never end.
    e->loops = type == LoopType::None || loops == 0 ? 1 : loops;
  }
  return *this;
}

Tween& Tween::space(Space s) {
  Tweener::Entry* e = entry();
  // After the start, the captured poses are in the old space's coordinates, so a switch comes too
  // late.
  if (!e || e->space == s || e->started) return *this;
  GameObject* object = e->object.get();
  if (e->kind == Tweener::Kind::From && object && e->property == Tweener::Property::Position) {
    // Must run while e->space is still the old one, because end is in its coordinates. With an
    // unrotated, unscaled parent at (10, 0, 0), a local rest of (1, 0, 0) and a from value of
    // zero, switching to world space gives end (11, 0, 0) and start (0, 0, 0).
    Tweener::write(*e, *object, e->end);  // undo the local jump
    e->space = s;
    const Vec3 from = e->value;
    e->end = Tweener::read(*e, *object);
    Tweener::write(*e, *object, from);
    e->start = Tweener::read(*e, *object);
  } else {
    // The other kinds capture nothing before they begin, and scale ignores the space, so changing
    // the setting is enough.
    e->space = s;
  }
  return *this;
}

Tween& Tween::unscaledTime(bool unscaled) {
  if (Tweener::Entry* e = entry()) e->unscaledTime = unscaled;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  if (Tweener::Entry* e = entry()) e->onComplete = std::move(callback);
  return *this;
}

bool Tween::running() const {
  Tweener::Entry* e = entry();
  // A lost object counts as finished at once, even before advance() marks the entry dead.
  return e && e->object;
}

void Tween::stop(bool complete) {
  // A default-made handle has no tweener, but it has no entry either, so the pointer is not used
  // then.
  if (Tweener::Entry* e = entry()) tweener_->stop(*e, complete);
}

}  // namespace engine
