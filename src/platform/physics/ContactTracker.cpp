/*
 * Turns the collider pairs listed during a step into begin events, and tells the objects on both
 * sides about them. touching() queues pairs in next_; finishStep sorts and merges them, compares
 * them with the previous step's current_, and makes the survivors the new current_. deliver works
 * only from the events, whose Refs let it check before every callback that both colliders are
 * still there. All of a step's pairs must be queued before its finishStep.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

bool ContactTracker::Pair::operator<(const Pair& o) const {
  // std::less gives a total order even for unrelated pointers, which a plain < does not promise.
  // `close` is left out, so repeats of a pair end up side by side whatever their distance.
  std::less<const Collider*> less;
  if (a != o.a) return less(a, o.a);
  if (b != o.b) return less(b, o.b);
  return trigger < o.trigger;
}

void ContactTracker::touching(Collider& a, Collider& b, bool trigger, bool close, const Vec3& point,
                              const Vec3& normalOnB, const Vec3& relativeVelocity) {
  // Storing the lower address first gives a pair one form whichever way round it is reported.
  // Normal and velocity are directed, so swapping the sides negates them: (0, 1, 0) becomes (0,
  // -1, 0).
  if (std::less<const Collider*>()(&b, &a)) {
    next_.push_back(Pair{&b, &a, trigger, close, point, -normalOnB, -relativeVelocity});
  } else {
    next_.push_back(Pair{&a, &b, trigger, close, point, normalOnB, relativeVelocity});
  }
}

void ContactTracker::finishStep(std::vector<Begin>& out) {
  out.clear();
  std::sort(next_.begin(), next_.end());
  // Merge repeats (keeping the first close point), then keep what touches.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < next_.size(); ++i) {
    if (kept > 0 && next_[kept - 1].sameAs(next_[i])) {
      Pair& k = next_[kept - 1];
      if (!k.close && next_[i].close) k = next_[i];
      continue;
    }
    next_[kept++] = next_[i];
  }
  next_.resize(kept);
  auto old = current_.begin();
  kept = 0;
  for (std::size_t i = 0; i < next_.size(); ++i) {
    // A copy, because the kept pairs are written back into this same vector. `kept` never passes
    // i, so no unread pair is overwritten.
    const Pair p = next_[i];
    while (old != current_.end() && *old < p) ++old;
    // One forward walk through current_ is enough because both lists are sorted by the same order.
    const bool wasTouching = old != current_.end() && old->sameAs(p);
    // A pair with only distant points is dropped if it is new, but kept if it touched a step ago.
    if (!wasTouching && !p.close) continue;
    next_[kept++] = p;
    if (!wasTouching)
      out.push_back(Begin{Ref<Collider>(const_cast<Collider*>(p.a)), Ref<Collider>(const_cast<Collider*>(p.b)),
                          p.trigger, p.point, p.normalOnB, p.relativeVelocity});
  }
  next_.resize(kept);
  // Filtering kept the order, so current_ is sorted for the next step; the swap lets both buffers
  // be reused.
  current_.swap(next_);
  next_.clear();
}

void ContactTracker::forget(const Collider& collider) {
  std::erase_if(current_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
  // Queued pairs go too, or finishStep would make a Ref to the collider just forgotten.
  std::erase_if(next_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

namespace {

bool live(const Ref<Collider>& c) { return c && c->isActiveAndEnabled(); }

// The body's object when it is not the collider's own, else nullptr.
GameObject* bodyObject(const Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb && &rb->gameObject() != &c.gameObject() ? &rb->gameObject() : nullptr;
}

void tellContact(World& world, const Ref<Collider>& self, const Ref<Collider>& other, const Vec3& point,
                 const Vec3& normal, const Vec3& relativeVelocity) {
  if (!live(self) || !live(other)) return;
  Collision col;
  col.collider = other.get();
  col.colliderObject = &other->gameObject();
  col.rigidbody = other->attachedRigidbody();
  col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : col.colliderObject;
  col.point = point;
  col.normal = normal;
  col.relativeVelocity = relativeVelocity;
  GameObject* second = bodyObject(*self);
  world.sendContactBegin(self->gameObject(), col);
  // Checked again because the first callback may have disabled or destroyed either collider.
  if (second && live(self) && live(other)) world.sendContactBegin(*second, col);
}

void tellTrigger(World& world, const Ref<Collider>& self, const Ref<Collider>& other) {
  if (!live(self) || !live(other)) return;
  GameObject* second = bodyObject(*self);
  world.sendTriggerEnter(self->gameObject(), *other);
  if (second && live(self) && live(other)) world.sendTriggerEnter(*second, *other);
}

}  // namespace

void ContactTracker::deliver(World& world, const std::vector<Begin>& begun) {
  for (const Begin& e : begun) {
    if (e.trigger) continue;
    tellContact(world, e.a, e.b, e.point, e.normalOnB, e.relativeVelocity);
    // Negated for the other side, so that the normal points towards whichever object is being
    // told.
    tellContact(world, e.b, e.a, e.point, -e.normalOnB, -e.relativeVelocity);
  }
  for (const Begin& e : begun) {
    if (!e.trigger) continue;
    tellTrigger(world, e.a, e.b);
    tellTrigger(world, e.b, e.a);
  }
}

}  // namespace engine
