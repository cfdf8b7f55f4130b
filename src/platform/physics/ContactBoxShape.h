#pragma once

// The box shape of every box collider; only the physics sources include it.
#include <btBulletCollisionCommon.h>

namespace engine::bullet {

// A box that meets other boxes from kContactOffset away (see BoxContactAlgorithm). Its bounds
// grow by the offset too: a compound only tests the children whose bounds meet the other
// object, and bounds that merely touch may miss each other by rounding.
class ContactBoxShape : public btBoxShape {
 public:
  static constexpr btScalar kContactOffset = 0.01f;

  explicit ContactBoxShape(const btVector3& halfExtents) : btBoxShape(halfExtents) {}

  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
};

}  // namespace engine::bullet
