// The class's virtual table, and with it Bullet's inline btBoxShape::getPlane, is emitted only
// here; GCC misreads an out-parameter in that Bullet code as maybe uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "platform/physics/ContactBoxShape.h"

namespace engine::bullet {

void ContactBoxShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
  btBoxShape::getAabb(t, aabbMin, aabbMax);
  const btVector3 grow(kContactOffset, kContactOffset, kContactOffset);
  aabbMin -= grow;
  aabbMax += grow;
}

}  // namespace engine::bullet
