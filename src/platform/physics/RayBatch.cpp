#include "platform/physics/RayBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PairRules.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeRaycast.h"
#include "platform/physics/WorldRay.h"

namespace engine {

using bullet::fromBt;
using bullet::toBt;

struct RayBatch::Candidate {
  Collider* collider;
  bullet::PlacedShape shape;  // at its pose
  btVector3 lo, hi;  // the shape's box at that pose
  btVector3 looseLo, looseHi;  // and that box a little loosened, for the first test
  btVector3 eye;     // the eye in the shape's own frame
  int order;         // in the broadphase's visit, which settles a tie as a cast would
  bool holdsEye;     // the eye lies in or on it
};

RayBatch::RayBatch() = default;
RayBatch::~RayBatch() = default;
std::size_t RayBatch::size() const { return candidates_.size(); }

namespace {

// A little slack keeps the first test of a segment against a box conservative; the exact test
// follows.
constexpr float kSlack = 1e-3f;

// Whether the segment from `origin` for `length` along a unit direction (given by its
// reciprocal) can meet the loosened box.
bool segmentMeetsBox(const btVector3& origin, const btVector3& inverse, float length, const btVector3& lo,
                     const btVector3& hi) {
  float enter = 0.0f;
  float leave = length;
  for (int a = 0; a < 3; ++a) {
    float t0 = (lo[a] - origin[a]) * inverse[a];
    float t1 = (hi[a] - origin[a]) * inverse[a];
    if (std::isnan(t0) || std::isnan(t1)) return false;  // along the face plane, 0 x inf: outside
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

void RayBatch::gather(PhysicsWorld& physics, const Vec3& lo, const Vec3& hi, const std::optional<Vec3>& eye) {
  candidates_.clear();
  eye_ = eye;
  physics.prepareRays();
  struct Visit : btBroadphaseAabbCallback {
    std::vector<Candidate>* out = nullptr;
    void add(Collider* c, const btTransform& pose) const {
      if (!c || !c->btShape_) return;
      Candidate k{c, bullet::PlacedShape(*c->btShape_, pose), {}, {}, {}, {}, {}, static_cast<int>(out->size()), false};
      c->btShape_->getAabb(pose, k.lo, k.hi);
      k.looseLo = btVector3(k.lo.x() - kSlack, k.lo.y() - kSlack, k.lo.z() - kSlack);
      k.looseHi = btVector3(k.hi.x() + kSlack, k.hi.y() + kSlack, k.hi.z() + kSlack);
      out->push_back(k);
    }
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (obj->getUserIndex() == bullet::kKindCollider) {
        add(static_cast<Collider*>(obj->getUserPointer()), obj->getWorldTransform());
      } else if (obj->getUserIndex() == bullet::kKindBody) {
        const auto& rb = *static_cast<const Rigidbody*>(obj->getUserPointer());
        const btCompoundShape& compound = *rb.compound_;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
          add(PairRules::colliderOf(*obj, i), obj->getWorldTransform() * compound.getChildTransform(i));
      }
      return true;
    }
  } visit;
  visit.out = &candidates_;
  physics.broadphase_->aabbTest(toBt(lo), toBt(hi), visit);
  // The very test a ray from the eye makes first (the direction plays no part in it).
  if (eye)
    for (Candidate& k : candidates_) {
      k.eye = k.shape.toLocal(toBt(*eye));
      k.holdsEye = k.shape.cast(k.eye, btVector3(0, 0, 1), 0.0f).inside;
    }
  // Along the road: a ray stops looking at the first box that starts beyond its reach.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.lo.z() < b.lo.z() || (a.lo.z() == b.lo.z() && a.order < b.order);
  });
}

std::optional<RaycastHit> RayBatch::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) const {
  return cast(origin, direction, maxDistance, layerMask, hitTriggers, nullptr);
}

std::optional<RaycastHit> RayBatch::raycastPast(const Collider& entered, const Vec3& origin, const Vec3& direction,
                                                float maxDistance, std::uint32_t layerMask, bool hitTriggers) const {
  return cast(origin, direction, maxDistance, layerMask, hitTriggers, &entered);
}

std::optional<RaycastHit> RayBatch::cast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                         std::uint32_t layerMask, bool hitTriggers, const Collider* entered) const {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  const float distance = std::min(maxDistance, PhysicsWorld::kMaxRayLength);
  const Vec3 unit = direction / length;
  const btVector3 from = toBt(origin);
  const btVector3 dir = toBt(unit);
  // A zero component gives an infinite reciprocal: the slab test then rejects a box the ray
  // runs beside and keeps one it runs within.
  const btVector3 inverse(1.0f / dir.x(), 1.0f / dir.y(), 1.0f / dir.z());
  const Candidate* best = nullptr;
  bullet::ShapeRayResult bestHit;
  float limit = distance;
  // The z the segment reaches, loosened well past any rounding of the exact tests below.
  auto reach = [&](float along) {
    const float z = from.z() + dir.z() * along;
    return std::max(from.z(), z) + WorldRay::kBoxSlack + std::abs(z) * WorldRay::kBoxSlackPerUnit;
  };
  float zReach = reach(limit);
  const bool fromEye = eye_ && origin == *eye_;
  for (const Candidate& k : candidates_) {
    if (k.lo.z() > zReach) break;  // sorted by where their boxes start
    if ((fromEye && k.holdsEye) || k.collider == entered) continue;
    if (!segmentMeetsBox(from, inverse, limit, k.looseLo, k.looseHi)) continue;
    const Collider& c = *k.collider;
    if (!WorldRay::sees(c, layerMask, hitTriggers, nullptr)) continue;
    const bullet::ShapeRayResult r = k.shape.cast(fromEye ? k.eye : k.shape.toLocal(from), dir, limit);
    // The nearest; of equally near ones, the first the broadphase visits.
    if (!r.hit || (best && (r.distance > bestHit.distance || (r.distance == bestHit.distance && k.order > best->order))))
      continue;
    best = &k;
    bestHit = r;
    limit = r.distance;
    zReach = reach(limit);
  }
  if (!best) return std::nullopt;
  return WorldRay::hitAt(*best->collider, origin, unit, bestHit.distance, fromBt(bestHit.normal));
}

}  // namespace engine
