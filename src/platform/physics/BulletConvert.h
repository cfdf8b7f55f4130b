#pragma once

// Conversions between the engine's glm types and Bullet's; only the physics sources include it.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace engine::bullet {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(const Vec3& position, const Quat& rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

// Where a follower (a collider riding a body as an object of its own) sits on the body: its
// pose on the body's object, and the shift from the body's centre of mass to that object, for
// the centre of mass it was worked out for.
struct FollowPose {
  btTransform local = btTransform::getIdentity();
  btTransform shift = btTransform::getIdentity();
  Vec3 centerOfMass{0.0f};
  bool known = false;
};

// What a Bullet collision object stands for (its user index); its user pointer is the
// Rigidbody or the Collider.
enum ObjectKind : int { kKindNone = 0, kKindBody = 1, kKindCollider = 2 };

}  // namespace engine::bullet
