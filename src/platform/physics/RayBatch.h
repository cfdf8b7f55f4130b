#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

// Many rays a frame from one neighbourhood (a rider's look-ahead fan): the colliders whose
// boxes meet a region are gathered from the physics world once, and each ray then tests only
// those instead of walking the whole world. For a ray that stays inside the region the answer
// is PhysicsWorld::raycast's, as things stood at the gathering (layers and triggers are read
// at each cast). Gather again after anything moves.
// A fan's rays mostly start at one eye, often inside the rider's own body: told the eye, the
// batch notes once which colliders hold it, and rays from there skip those (a ray never reports
// the collider it starts in).
class RayBatch {
 public:
  RayBatch();
  ~RayBatch();
  RayBatch(const RayBatch&) = delete;
  RayBatch& operator=(const RayBatch&) = delete;

  // Keeps every collider whose box meets the world-space box [lo, hi].
  void gather(PhysicsWorld& physics, const Vec3& lo, const Vec3& hi, const std::optional<Vec3>& eye = std::nullopt);
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = 0xffffffffu, bool hitTriggers = true) const;
  // Nearest hit once past `entered`, the collider this very line last hit, from a point within
  // or beyond it (a look past what a ray met): a convex shape a line has entered is never
  // entered again further on, so it is not tested.
  std::optional<RaycastHit> raycastPast(const Collider& entered, const Vec3& origin, const Vec3& direction,
                                        float maxDistance, std::uint32_t layerMask = 0xffffffffu,
                                        bool hitTriggers = true) const;
  std::size_t size() const;

 private:
  struct Candidate;
  std::optional<RaycastHit> cast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                 std::uint32_t layerMask, bool hitTriggers, const Collider* entered) const;

  std::vector<Candidate> candidates_;
  std::optional<Vec3> eye_;
};

}  // namespace engine
