#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;

// Which pairs of Bullet objects the simulation looks at, for PhysicsWorld, and which collider
// and body a Bullet object stands for. A pair qualifies when its sides move with different
// bodies (or one has none), one side is dynamic unless a trigger takes part, and some collider
// of one side is on a layer that collides with a collider's of the other; a compound's children
// are then checked one by one. Layers and kinds are read each time a pair is looked at.
class PairRules {
 public:
  // Keeps pairs that cannot touch out of the pair cache; moving objects' overlaps are offered
  // again at every step, so a pair is taken in as soon as it qualifies.
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };

  // The collider a Bullet object stands for (the compound child for a body), and the body it
  // moves with.
  static Collider* colliderOf(const btCollisionObject& object, int childIndex);
  static Rigidbody* ownerOf(const btCollisionObject& object);
  static bool allowPair(const btCollisionObject& a, const btCollisionObject& b);
  static bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b);
  // Runs a qualifying pair's narrow phase; a pair that stopped qualifying drops its points.
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

 private:
  // The layers of the collider an object stands for, or of every child of a body's compound.
  static std::uint32_t layerBits(const btCollisionObject& object, const Collider* sole);
};

}  // namespace engine
