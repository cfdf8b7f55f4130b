/*
 * Answers ray casts from three lists of colliders sorted by where their boxes start along z. Each
 * cast first calls refresh, which compares the physics world's edit counters with those last seen
 * and redoes only the lists that are out of date. It then finds the stretch of each list that can
 * reach the ray's span, rejects by box and by WorldRay::sees, and casts against the remaining
 * shapes. Entries hold raw pointers, so they are good only while the placement counters stand
 * still.
 */
#include "platform/physics/LaneRays.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeRaycast.h"
#include "platform/physics/WorldRay.h"

namespace engine {

using bullet::fromBt;
using bullet::toBt;

namespace {
// Static boxes longer than this (road slabs, rails) are looked at by every ray; the others
// only near it.
constexpr float kLong = 20.0f;
// Indexes into lists_, which the constructor sizes to three.
enum { kMoving, kShortStatic, kLongStatic };

// The margin grows with the coordinates because float rounding does too.
float slackAt(const Vec3& p) {
  return WorldRay::kBoxSlack + WorldRay::kBoxSlackPerUnit * std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
}
}  // namespace

struct LaneRays::Entry {
  Collider* collider;
  int child;  // in its body's compound, or -1 for a collider simulated as itself
  const btCollisionObject* object;
  Vec3 lo, hi;  // the object's box in the broadphase, which holds the collider

  // The very pose the world's own cast tests.
  btTransform pose() const {
    if (child < 0) return object->getWorldTransform();
    return object->getWorldTransform() * collider->owner_->compound_->getChildTransform(child);
  }
};

struct LaneRays::List {
  std::vector<Entry> entries;  // by where their boxes start along z
  // The greatest z length of any box here; raycast uses it to decide how far before the ray to
  // start looking.
  float longest = 0.0f;

  static void place(Entry& e) {
    const btBroadphaseProxy& proxy = *e.object->getBroadphaseHandle();
    e.lo = fromBt(proxy.m_aabbMin);
    e.hi = fromBt(proxy.m_aabbMax);
  }
  // An insertion sort: moving boxes were sorted a step ago and have hardly changed places since.
  void sort() {
    longest = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      longest = std::max(longest, entries[i].hi.z - entries[i].lo.z);
      // Copied out, as the shifting below overwrites its slot.
      const Entry e = entries[i];
      std::size_t j = i;
      for (; j > 0 && e.lo.z < entries[j - 1].lo.z; --j) entries[j] = entries[j - 1];
      entries[j] = e;
    }
  }
};

LaneRays::LaneRays(PhysicsWorld& physics) : physics_(physics), lists_(3) {}
LaneRays::~LaneRays() = default;

void LaneRays::collectStatic() {
  lists_[kShortStatic].entries.clear();
  lists_[kLongStatic].entries.clear();
  for (Collider* c : physics_.colliders_) {
    if (c->owner_ || !c->btShape_ || c->placement_ != Collider::Placement::Standalone) continue;
    // Without a broadphase proxy there is no box to read, and place would follow a null pointer.
    if (!c->standalone_->getBroadphaseHandle()) continue;
    Entry e{c, -1, c->standalone_.get(), {}, {}};
    List::place(e);
    // Kept apart so that `longest` stays small for the short ones: a single 200 unit slab among
    // them would make every ray start 200 units earlier in that list.
    lists_[e.hi.z - e.lo.z > kLong ? kLongStatic : kShortStatic].entries.push_back(e);
  }
  lists_[kShortStatic].sort();
  lists_[kLongStatic].sort();
}

void LaneRays::collectMoving() {
  std::vector<Entry>& entries = lists_[kMoving].entries;
  entries.clear();
  for (Collider* c : physics_.colliders_) {
    if (!c->owner_ || !c->btShape_ || c->placement_ == Collider::Placement::None) continue;
    int child = -1;
    const btCollisionObject* object = c->standalone_.get();
    if (c->placement_ == Collider::Placement::Compound) {
      const btCompoundShape& compound = *c->owner_->compound_;
      for (int i = 0; i < compound.getNumChildShapes() && child < 0; ++i)
        if (compound.getChildShape(i) == c->btShape_.get()) child = i;
      object = c->owner_->body_.get();
    }
    if ((c->placement_ == Collider::Placement::Compound && child < 0) || !object->getBroadphaseHandle()) continue;
    // The box is left empty here; refresh fills it in and sorts the list straight afterwards.
    entries.push_back({c, child, object, {}, {}});
  }
}

void LaneRays::refresh() {
  // Comes before the counters are compared, so that changes it brings about are picked up in this
  // same call.
  physics_.prepareRays();
  const bool placed = physics_.placementEdits_ != seenPlacements_;
  if (physics_.staticEdits_ != seenStatics_) collectStatic();
  if (placed) collectMoving();
  // A new collection needs its boxes even if no pose has changed. The seen counters start at the
  // largest value, so the first call normally fills every list.
  if (placed || physics_.poseGeneration_ != seenPoses_) {
    List& moving = lists_[kMoving];
    for (Entry& e : moving.entries) List::place(e);
    moving.sort();
  }
  seenPlacements_ = physics_.placementEdits_;
  seenStatics_ = physics_.staticEdits_;
  seenPoses_ = physics_.poseGeneration_;
}

std::size_t LaneRays::size() {
  refresh();
  std::size_t n = 0;
  for (const List& l : lists_) n += l.entries.size();
  return n;
}

std::optional<RaycastHit> LaneRays::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  refresh();
  const float distance = std::min(maxDistance, PhysicsWorld::kMaxRayLength);
  const Vec3 unit = direction / length;
  const Vec3 end = origin + unit * distance;
  const Vec3 slack(std::max(slackAt(origin), slackAt(end)));
  const Vec3 lo = glm::min(origin, end) - slack;
  const Vec3 hi = glm::max(origin, end) + slack;
  const btVector3 from = toBt(origin);
  const btVector3 dir = toBt(unit);

  const Entry* best = nullptr;
  bullet::ShapeRayResult bestHit;
  bool tie = false;
  auto test = [&](const Entry& e) {
    // The walk below only ensures that a box starts before the ray's end in z, so whether it also
    // reaches the ray's start is checked here.
    if (e.hi.z < lo.z || e.lo.x > hi.x || e.hi.x < lo.x || e.lo.y > hi.y || e.hi.y < lo.y) return;
    const Collider& c = *e.collider;
    if (!WorldRay::sees(c, layerMask, hitTriggers, nullptr)) return;
    // Casting no further than the best hit so far spares work on shapes behind it.
    const bullet::ShapeRayResult r = bullet::raycastShape(*c.btShape_, e.pose(), from, dir, best ? bestHit.distance : distance);
    if (!r.hit || (best && r.distance > bestHit.distance)) return;
    if (best && r.distance == bestHit.distance) {
      tie = true;
      return;
    }
    best = &e;
    bestHit = r;
    // A strictly nearer hit cancels an earlier tie: distances 5, 5 and 3 end with the single hit
    // at 3.
    tie = false;
  };
  // With lo.z at 100 and `longest` at 12 the search starts at boxes from 88 on; one starting at 87
  // ends by 99 and cannot matter.
  for (const List& list : lists_) {
    // Boxes starting before lo.z - longest end before lo.z.
    auto it = std::lower_bound(list.entries.begin(), list.entries.end(), lo.z - list.longest,
                               [](const Entry& e, float z) { return e.lo.z < z; });
    for (; it != list.entries.end() && it->lo.z <= hi.z; ++it) test(*it);
  }
  // The choice between equals would depend on list order here, so the whole cast is repeated with
  // the caller's own arguments.
  if (tie) return physics_.raycast(origin, direction, maxDistance, layerMask, hitTriggers);
  if (!best) return std::nullopt;
  return WorldRay::hitAt(*best->collider, origin, unit, bestHit.distance, fromBt(bestHit.normal));
}

}  // namespace engine
