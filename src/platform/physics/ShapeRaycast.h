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

// A shape at one pose, cast at many times (a batch of rays): the pose's inverse and the shape's
// sizes are taken once. Casts give raycastShape's very results.
class PlacedShape {
 public:
  PlacedShape(const btCollisionShape& shape, const btTransform& pose);

  // A world point in the shape's own frame.
  btVector3 toLocal(const btVector3& world) const { return turned_ ? inverse_ * (world - origin_) : world - origin_; }
  // From a point already in the shape's own frame (toLocal), along a unit world direction.
  ShapeRayResult cast(const btVector3& localOrigin, const btVector3& direction, float maxDistance) const;

 private:
  btMatrix3x3 basis_;
  btMatrix3x3 inverse_;  // the basis transposed
  btVector3 origin_;
  btVector3 half_{0, 0, 0};  // a box's half extents, margin included
  float radius_ = 0.0f;      // a sphere's or capsule's
  float halfHeight_ = 0.0f;  // a capsule's core
  int axis_ = 1;
  int type_;
  // Not lined up with the world's axes: an unturned pose's frame differs from the world's only
  // by its origin (which gives the very values the product would, signs of zero aside).
  bool turned_;
};

}  // namespace engine::bullet
