#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Collider;
class World;

// Remembers which collider pairs touched after the last physics step, so that a contact or a
// trigger overlap is reported once when it begins and again only after the pair has been apart.
// Each step the physics world lists every pair with contact points (in any order, repeats
// allowed), saying whether the points are close enough to count as touching. A pair begins
// only when close, and stays touching while it has any points, so a resting contact that
// hovers near the threshold is not reported again and again.
// finishStep then hands out the pairs that began, and deliver tells their objects.
class ContactTracker {
 public:
  struct Begin {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    Vec3 point{0.0f};
    Vec3 normalOnB{0.0f};         // from b towards a
    Vec3 relativeVelocity{0.0f};  // a's body minus b's, before the step
  };

  void touching(Collider& a, Collider& b, bool trigger, bool close, const Vec3& point,
                const Vec3& normalOnB, const Vec3& relativeVelocity);
  // The pairs that began this step; `out` is cleared first.
  void finishStep(std::vector<Begin>& out);
  // Solid contacts first, then trigger enters, each to both sides: to the components of the
  // collider's object and, when different, of its body's object. A side deactivated or
  // destroyed by an earlier callback hears no more.
  static void deliver(World& world, const std::vector<Begin>& begun);
  // Drops every pair with `collider`, so that it begins afresh when it comes back.
  void forget(const Collider& collider);
  std::size_t touchingCount() const { return current_.size(); }

 private:
  struct Pair {
    const Collider* a;  // the lower address first
    const Collider* b;
    bool trigger;
    bool close;
    Vec3 point;
    Vec3 normalOnB;
    Vec3 relativeVelocity;
    bool operator<(const Pair& o) const;
    bool sameAs(const Pair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
  };

  std::vector<Pair> current_;  // sorted
  std::vector<Pair> next_;
};

}  // namespace engine
