/*
 * Finds the nearest collider along a ray, using Bullet's ray test only to propose candidates. cast
 * fills a Query and passes it to rayTest, which calls needsCollision for objects whose boxes the
 * ray reaches. The exact shape tests happen inside that filter call, and the best hit so far stays
 * in the Query until cast turns it into a RaycastHit.
 */
#include "platform/physics/WorldRay.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PairRules.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeRaycast.h"

namespace engine {

using bullet::fromBt;
using bullet::kKindBody;
using bullet::kKindCollider;
using bullet::toBt;

struct WorldRay::Query : btCollisionWorld::RayResultCallback {
  btVector3 origin{0, 0, 0};
  btVector3 direction{0, 0, 1};
  float maxDistance = 0.0f;
  std::uint32_t layerMask = 0;
  bool hitTriggers = true;
  const Rigidbody* ignore = nullptr;
  // Mutable because Bullet declares needsCollision const, yet that is where the results are
  // recorded.
  mutable Collider* best = nullptr;
  mutable float bestDistance = 0.0f;
  mutable btVector3 normal{0, 0, 0};

  void consider(Collider* c, const btTransform& pose) const {
    if (!c || !c->btShape_ || !WorldRay::sees(*c, layerMask, hitTriggers, ignore)) return;
    // Once something is hit, later shapes are only searched up to that distance: after a hit at 4
    // on a ray of 100, the limit is 4.
    const float limit = best ? bestDistance : maxDistance;
    const bullet::ShapeRayResult r = bullet::raycastShape(*c->btShape_, pose, origin, direction, limit);
    if (!r.hit || (best && r.distance >= bestDistance)) return;
    best = c;
    bestDistance = r.distance;
    normal = r.normal;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex() == kKindCollider) {
      consider(PairRules::colliderOf(*obj, -1), obj->getWorldTransform());
    } else if (obj->getUserIndex() == kKindBody) {
      const btCompoundShape& compound = *static_cast<const Rigidbody*>(obj->getUserPointer())->compound_;
      // The child index serves twice, to find the collider and to place its shape, so both lookups
      // must use the same i.
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        consider(PairRules::colliderOf(*obj, i), obj->getWorldTransform() * compound.getChildTransform(i));
    }
    // Refusing even after a hit keeps Bullet from running its own shape test. The closest hit
    // fraction therefore never shrinks, and the broadphase walks the full ray.
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return m_closestHitFraction; }
};

std::optional<RaycastHit> WorldRay::cast(btCollisionWorld& world, const Vec3& origin, const Vec3& unitDirection,
                                         float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                                         const Rigidbody* ignore) {
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + unitDirection * maxDistance);
  Query query;
  query.origin = from;
  query.direction = toBt(unitDirection);
  query.maxDistance = maxDistance;
  query.layerMask = layerMask;
  query.hitTriggers = hitTriggers;
  query.ignore = ignore;
  world.rayTest(from, to, query);
  if (!query.best) return std::nullopt;
  return hitAt(*query.best, origin, unitDirection, query.bestDistance, fromBt(query.normal));
}

bool WorldRay::sees(const Collider& c, std::uint32_t layerMask, bool hitTriggers, const Rigidbody* ignore) {
  if (!hitTriggers && c.isTrigger()) return false;
  // Without the null check, a null ignore would match any collider whose owner_ is null.
  if (ignore && c.owner_ == ignore) return false;
  // Layer 3 with mask 8 shifts to 1 and is seen; with mask 4 it shifts to 0 and is not. The layer
  // must lie in 0 to 31 for the shift to be defined.
  return (layerMask >> c.gameObject().layer()) & 1u;
}

RaycastHit WorldRay::hitAt(Collider& c, const Vec3& origin, const Vec3& unitDirection, float distance,
                           const Vec3& normal) {
  RaycastHit hit;
  hit.collider = &c;
  hit.gameObject = &c.gameObject();
  hit.distance = distance;
  // The distance is in world units only because the direction has unit length.
  hit.point = origin + unitDirection * distance;
  hit.normal = normal;
  return hit;
}

}  // namespace engine
