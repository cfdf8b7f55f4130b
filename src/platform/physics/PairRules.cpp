/*
 * Decides which Bullet objects may collide, and finds the Collider or Rigidbody behind one. An
 * object's user index says which of the two its user pointer holds, and the other functions build
 * on that. allowPair judges whole objects by owner, motion, trigger state and layers; Filter asks
 * it when the broadphase considers a pair, and nearCallback asks again before contacts are worked
 * out. childPairAllowed makes the finer layer check between two single shapes.
 */
#include "platform/physics/PairRules.h"

#include <bit>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using bullet::kKindBody;
using bullet::kKindCollider;

Collider* PairRules::colliderOf(const btCollisionObject& object, int childIndex) {
  if (object.getUserIndex() == kKindCollider) return static_cast<Collider*>(object.getUserPointer());
  if (object.getUserIndex() != kKindBody) return nullptr;
  const btCompoundShape& compound = *static_cast<const Rigidbody*>(object.getUserPointer())->compound_;
  // The child index means nothing for such a body, but its compound still lists the collider as
  // child 0.
  if (object.getCollisionShape() != &compound) childIndex = 0;  // a lone collider, simulated as itself
  if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return nullptr;
  return static_cast<Collider*>(compound.getChildShape(childIndex)->getUserPointer());
}

Rigidbody* PairRules::ownerOf(const btCollisionObject& object) {
  if (object.getUserIndex() == kKindBody) return static_cast<Rigidbody*>(object.getUserPointer());
  if (object.getUserIndex() == kKindCollider) return static_cast<Collider*>(object.getUserPointer())->owner_;
  return nullptr;
}

bool PairRules::allowPair(const btCollisionObject& a, const btCollisionObject& b) {
  Rigidbody* ownerA = ownerOf(a);
  Rigidbody* ownerB = ownerOf(b);
  // Two static colliders both have a null owner and so compare equal. Past this line at least one
  // owner is set, which the choice of physics world below relies on.
  if (ownerA == ownerB) return false;  // one body's own colliders, or two static ones
  // The one collider an object stands for; nullptr for a body's compound of several.
  auto sole = [](const btCollisionObject& o) -> const Collider* {
    if (o.getUserIndex() == kKindCollider) return static_cast<const Collider*>(o.getUserPointer());
    const auto* rb = static_cast<const Rigidbody*>(o.getUserPointer());
    return o.getCollisionShape() == rb->compound_.get() ? nullptr : colliderOf(o, 0);
  };
  const Collider* ca = sole(a);
  const Collider* cb = sole(b);
  // A trigger skips the motion test, so one on a kinematic body can still meet static colliders.
  const bool trigger = (ca && ca->trigger_) || (cb && cb->trigger_);
  if (!trigger) {
    const bool dynamicA = ownerA && !ownerA->kinematic_;
    const bool dynamicB = ownerB && !ownerB->kinematic_;
    if (!dynamicA && !dynamicB) return false;
  }
  // A compound goes on to its children (childPairAllowed) only when one of them may meet the
  // other side: a pair none of whose children collide would still be walked every step.
  const PhysicsWorld* physics = ownerA ? ownerA->physics_ : ownerB->physics_;
  if (!physics) return true;
  const std::uint32_t layersB = layerBits(b, cb);
  // Takes the layers of a one at a time, lowest first, since bits & (bits - 1) clears the lowest
  // set bit: 0b1010 gives layer 1, then layer 3. One colliding layer is enough.
  for (std::uint32_t bitsA = layerBits(a, ca); bitsA; bitsA &= bitsA - 1)
    if (physics->collidingLayers(std::countr_zero(bitsA)) & layersB) return true;
  return false;
}

std::uint32_t PairRules::layerBits(const btCollisionObject& object, const Collider* sole) {
  if (sole) return 1u << sole->gameObject().layer();
  const btCompoundShape& compound = *static_cast<const Rigidbody*>(object.getUserPointer())->compound_;
  std::uint32_t bits = 0;
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    const auto* c = static_cast<const Collider*>(compound.getChildShape(i)->getUserPointer());
    // Children on layers 0 and 3 give 0b1001. A child with no collider counts as being on every
    // layer, in line with childPairAllowed, which lets such shapes through.
    bits |= c ? 1u << c->gameObject().layer() : PhysicsWorld::kAllLayers;
  }
  return bits;
}

bool PairRules::childPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  if (!ca || !cb || !ca->physics_) return true;
  return ca->physics_->layersCollide(ca->gameObject().layer(), cb->gameObject().layer());
}

bool PairRules::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  // Bullet's usual group and mask test, which must pass in both directions; being cheap, it goes
  // before allowPair.
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  return allowPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                   *static_cast<const btCollisionObject*>(b->m_clientObject));
}

void PairRules::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Bullet's pair cache consults the filter when a pair is added, not while it lasts, so a rule
  // that changes during an overlap takes effect here.
  if (allowPair(*a, *b)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  } else if (pair.m_algorithm) {
    // A pair that stopped qualifying (a body turned kinematic, a layer ignored) drops its points.
    pair.m_algorithm->~btCollisionAlgorithm();
    // The algorithm was built in memory obtained from the dispatcher, so it is destroyed by hand
    // and the memory given back rather than deleted.
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    // If the pair qualifies again, the default callback sees null and creates a fresh algorithm.
    pair.m_algorithm = nullptr;
  }
}

}  // namespace engine
