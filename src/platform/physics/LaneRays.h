#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;

// Many short rays a step along the road (traffic looking for what is ahead in its lane): the
// colliders are kept in lists sorted along z, so a ray tests only those whose boxes lie across
// its span, instead of walking the whole world's tree through dense traffic. The answer is
// PhysicsWorld::raycast's: the nearest hit, and where two colliders are hit at the very same
// distance the world's own cast settles it. The boxes are the broadphase's (a body's holds all
// its colliders): moving ones are read afresh whenever something moved, static ones when one
// was placed, moved or removed. Get one through PhysicsWorld::laneRays.
class LaneRays {
 public:
  explicit LaneRays(PhysicsWorld& physics);
  ~LaneRays();
  LaneRays(const LaneRays&) = delete;
  LaneRays& operator=(const LaneRays&) = delete;

  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = 0xffffffffu, bool hitTriggers = true);
  // Colliders in the lists now.
  std::size_t size();

 private:
  struct Entry;
  struct List;

  void refresh();
  void collectStatic();
  void collectMoving();

  PhysicsWorld& physics_;
  std::vector<List> lists_;  // moving, short static, long static
  std::uint64_t seenPoses_ = ~0ull;
  std::uint64_t seenPlacements_ = ~0ull;
  std::uint64_t seenStatics_ = ~0ull;
};

}  // namespace engine
