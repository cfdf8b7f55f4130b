#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

class btCollisionWorld;

namespace engine {

class Collider;
class Rigidbody;

// One ray through a whole physics world, for PhysicsWorld: the broadphase walks the ray
// through the objects' boxes and each candidate collider is solved exactly (ShapeRaycast), so
// Bullet's own narrow phase never runs for rays. The nearest hit wins; of equally near ones,
// the first the broadphase reaches.
class WorldRay {
 public:
  // Room beyond any rounding between the boxes rays are first sorted by and the exact tests:
  // so much, plus so much per unit of the farthest coordinate.
  static constexpr float kBoxSlack = 0.01f;
  static constexpr float kBoxSlackPerUnit = 1e-5f;

  // `unitDirection` is unit length and `maxDistance` positive; colliders of `ignore` are
  // looked through.
  static std::optional<RaycastHit> cast(btCollisionWorld& world, const Vec3& origin, const Vec3& unitDirection,
                                        float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                                        const Rigidbody* ignore);
  // Whether a ray with these settings may report the collider at all.
  static bool sees(const Collider& c, std::uint32_t layerMask, bool hitTriggers, const Rigidbody* ignore);
  static RaycastHit hitAt(Collider& c, const Vec3& origin, const Vec3& unitDirection, float distance,
                          const Vec3& normal);

 private:
  struct Query;
};

}  // namespace engine
