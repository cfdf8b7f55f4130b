#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

// The stretch of road a traffic vehicle covers: across it (x) and along it (z), from the solid
// boxes of its body and its ramp.
struct VehicleFootprint {
  float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;

  // What two vehicles in neighbouring lanes may share across the road: the widest ones reach
  // a little over the lane line and pass each other there.
  static constexpr float kLaneLineShare = 0.5f;

  // Whether the two stand inside each other: along the road at all, across it by more than
  // vehicles in neighbouring lanes do.
  bool overlaps(const VehicleFootprint& other) const;
  // A traffic vehicle's body (the object carrying MovingAICar) as it is placed now.
  static VehicleFootprint of(const engine::GameObject& body);
};

// Where a new vehicle has room: a vehicle placed inside others moves on along its lane, away
// from the player, until it stands clear of every one, a little beyond the reach at which
// traffic brakes for what is ahead.
class Laneroom {
 public:
  static constexpr float kGap = 6.0f;

  // How far along +z `body` must move to stand clear of the active bodies among `others`
  // (itself skipped); 0 when it has room where it stands.
  static float clearance(const engine::GameObject& body, const std::vector<engine::Ref<engine::Rigidbody>>& others);
};
