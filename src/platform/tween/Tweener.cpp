/*
 * Keeps the list of tweens and moves them on once per frame. An entry waits out its delay,
 * captures its start and end in begin(), is posed by apply() on every frame it runs, and ends in
 * finish(), which sets the last pose and calls the callback. Ending only marks an entry dead; the
 * list is cleaned at the end of advance(), so indices stay valid while callbacks run. Callbacks
 * may add tweens, which is why the loops fix their count first.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kLegSlack = 1e-6;  // float frame times summed in double land a hair short

// Gives a result from -180 to 180. From 350 to 10 the remainder is -340, which becomes a turn of
// +20.
float shortestDelta(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

Tweener& Tweener::of(World& world) {
  if (Tweener* t = world.subsystem<Tweener>()) return *t;
  return world.addSubsystem<Tweener>();
}

std::shared_ptr<Tweener::Entry> Tweener::add(Entry entry) {
  entry.delayLeft = entry.delay;
  if (entry.loopType == LoopType::None) entry.loops = 1;
  // Zero legs would still finish after the first, so the count is made to say so;
  // finalLegForward() relies on it for ping-pongs.
  if (entry.loops == 0) entry.loops = 1;
  entries_.push_back(std::make_shared<Entry>(std::move(entry)));
  return entries_.back();
}

Vec3 Tweener::read(const Entry& e, GameObject& object) {
  const Transform& t = object.transform();
  if (e.property == Property::Scale) return t.localScale();  // scale has no world setter
  return e.space == Space::World ? t.position() : t.localPosition();
}

void Tweener::write(const Entry& e, GameObject& object, const Vec3& value) {
  // Starts from the current value, so axes outside the mask keep what others wrote to them, and
  // two tweens can drive different axes of one object.
  Vec3 v = read(e, object);
  for (int axis = 0; axis < 3; ++axis)
    if (e.axes & (1u << axis)) v[axis] = value[axis];
  Transform& t = object.transform();
  if (e.property == Property::Scale) {
    t.setLocalScale(v);
  } else if (e.space == Space::World) {
    t.setPosition(v);
  } else {
    t.setLocalPosition(v);
  }
}

Quat Tweener::readRotation(const Entry& e, GameObject& object) {
  return e.space == Space::World ? object.transform().rotation() : object.transform().localRotation();
}

void Tweener::writeRotation(const Entry& e, GameObject& object, const Quat& value) {
  if (e.space == Space::World) {
    object.transform().setRotation(value);
  } else {
    object.transform().setLocalRotation(value);
  }
}

// Takes the start pose when the delay is over, so a delayed tween sets off from wherever the
// object is by then.
void Tweener::begin(Entry& e, GameObject& object) {
  e.started = true;
  if (e.property == Property::Rotation) {
    e.startRotation = readRotation(e, object);
    if (e.kind == Kind::By) return;  // the offset is applied on top of startRotation
    if (e.path == RotationPath::Slerp) {
      e.endRotation = e.rotationValue;
      return;
    }
    e.start = eulerFromQuat(e.startRotation);
    // The end may lie outside the usual range on purpose: from 170 to -170 it becomes 190, so
    // plain interpolation takes the short way.
    for (int axis = 0; axis < 3; ++axis) e.end[axis] = e.start[axis] + shortestDelta(e.start[axis], e.value[axis]);
    return;
  }
  if (e.kind == Kind::From) return;  // start and end were fixed when it was made
  e.start = read(e, object);
  if (e.kind == Kind::To) {
    e.end = e.value;
  } else if (e.property == Property::Scale) {
    e.end = e.start * e.value;
  } else {
    e.end = e.start + e.value;
  }
}

void Tweener::apply(Entry& e, GameObject& object, float fraction) {
  const float f = applyEase(e.ease, fraction);
  if (e.property != Property::Rotation) {
    write(e, object, e.start + (e.end - e.start) * f);
    return;
  }
  Quat q;
  if (e.kind == Kind::By) {
    // The Euler offset is scaled before it becomes a quaternion, so a turn of 720 degrees really
    // goes round twice. It is applied to the fixed start rotation each frame, so no error builds
    // up. Multiplying on the left turns about world axes, on the right about the object's own.
    const Quat turn = quatFromEuler(e.value * f);
    q = e.space == Space::World ? turn * e.startRotation : e.startRotation * turn;
  } else if (e.path == RotationPath::Slerp) {
    q = glm::slerp(e.startRotation, e.endRotation, f);
  } else {
    q = quatFromEuler(e.start + (e.end - e.start) * f);
  }
  writeRotation(e, object, q);
}

// An even number of ping-pong legs ends back at the start: 2 legs finish at fraction 0, 3 at
// fraction 1. An endless tween counts as forward, so a completing stop leaves it at its target.
bool Tweener::finalLegForward(const Entry& e) const {
  return e.loopType != LoopType::PingPong || e.loops < 0 || e.loops % 2 == 1;
}

void Tweener::finish(Entry& e, GameObject& object) {
  // A tween completed during its delay has no start or end yet.
  if (!e.started) begin(e, object);
  apply(e, object, finalLegForward(e) ? 1.0f : 0.0f);
  // Set before the callback runs, so a stopAll() from inside it does not finish this tween a
  // second time.
  e.dead = true;
  // Moved out first: the callback may start new tweens, which can move the list.
  auto done = std::move(e.onComplete);
  if (done) done();
}

void Tweener::stop(Entry& e, bool complete) {
  if (e.dead) return;
  GameObject* object = e.object.get();
  if (complete && object) {
    finish(e, *object);
  } else {
    e.dead = true;
  }
}

void Tweener::stopAll(const GameObject& object, bool complete) {
  // By index: a completion callback may add tweens, and those are spared.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copies the pointer, because a callback that adds tweens can reallocate the list under a
    // reference.
    std::shared_ptr<Entry> e = entries_[i];
    if (e->object == &object) stop(*e, complete);
  }
}

int Tweener::countOn(const GameObject& object) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->dead && e->object == &object;
  }));
}

void Tweener::advance(float gameSeconds, float realSeconds) {
  const std::size_t count = entries_.size();  // tweens added meanwhile wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Entry> held = entries_[i];
    Entry& e = *held;
    if (e.dead) continue;
    GameObject* object = e.object.get();
    if (!object) {
      e.dead = true;
      continue;
    }
    if (!object->activeInHierarchy()) continue;
    double dt = e.unscaledTime ? realSeconds : gameSeconds;
    if (!e.started) {
      e.delayLeft -= dt;
      if (e.delayLeft > 0.0) continue;
      // Time beyond the delay counts as play: with 0.010 s left and a frame of 0.016 s, the tween
      // starts 0.006 s in.
      dt = -e.delayLeft;
      begin(e, *object);
    }
    // Ends even an endless tween, since legs without length would keep the loop below running
    // forever and divide by zero after it.
    if (e.duration <= 0.0f) {
      finish(e, *object);
      continue;
    }
    e.elapsed += dt;
    bool finished = false;
    // One long frame can cover several legs: with 0.1 s legs and 0.25 s elapsed, two are counted
    // and 0.05 s carries into the third.
    while (e.elapsed >= e.duration - kLegSlack) {
      ++e.legsDone;
      if (e.loops >= 0 && e.legsDone >= e.loops) {
        finished = true;
        break;
      }
      // The slack can end a leg slightly early, which would leave a negative time without the
      // clamp.
      e.elapsed = std::max(0.0, e.elapsed - e.duration);
      if (e.loopType == LoopType::PingPong) e.forward = !e.forward;
    }
    if (finished) {
      finish(e, *object);
      continue;
    }
    const float u = static_cast<float>(e.elapsed / e.duration);
    apply(e, *object, e.forward ? u : 1.0f - u);
  }
  std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->dead; });
}

void Tweener::frameBegin(World& world) {
  advance(world.clock().deltaTime(), world.clock().unscaledDeltaTime());
}

}  // namespace engine
