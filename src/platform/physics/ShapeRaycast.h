#pragma once

#include "platform/physics/BulletConvert.h"

namespace engine::bullet {

// Where a ray first enters one of our primitive shapes (box, sphere, capsule) placed at
// `pose`, solved exactly rather than by Bullet's iterative convex cast: the probes of every
// vehicle run each step. `direction` is unit length.
struct ShapeRayResult {
  bool inside = false;  // the origin is inside or on the shape
  bool hit = false;     // entered within maxDistance (never when inside)
  float distance = 0.0f;
  btVector3 normal{0, 0, 0};  // world space
};

ShapeRayResult raycastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                            const btVector3& direction, float maxDistance);

}  // namespace engine::bullet
