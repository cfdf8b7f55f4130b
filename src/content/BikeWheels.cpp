/*
 * Spins wheel parts from rotations captured at start. The wheel list must be complete before
 * onStart, which sizes the angles and rest rotations that onFrame indexes by it.
 */
#include "content/BikeWheels.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace content {

void BikeWheels::onStart() {
  angles_.assign(wheels.size(), 0.0f);
  rest_.clear();
  for (const Wheel& w : wheels) {
    std::vector<engine::Quat> rest;
    // An empty slot still gets an identity entry, keeping rest_ aligned with parts.
    for (const auto& part : w.parts) rest.push_back(part ? part->transform().localRotation() : engine::Quat(1, 0, 0, 0));
    rest_.push_back(std::move(rest));
  }
}

void BikeWheels::onFrame() {
  if (!body) return;
  const float ridden = body->velocity().z * world().clock().deltaTime();
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const Wheel& w = wheels[i];
    if (w.radius <= 0.0f) continue;
    // Riding 0.62 on a 0.31 radius adds 2 radians; fmod keeps the total within one turn.
    angles_[i] = std::fmod(angles_[i] + ridden / w.radius, 6.2831853f);
    // About the axle (the bike's x axis): the top of the wheel moves forward.
    const engine::Quat spin = glm::angleAxis(angles_[i], engine::Vec3(1.0f, 0.0f, 0.0f));
    for (std::size_t k = 0; k < w.parts.size(); ++k)
      if (w.parts[k]) w.parts[k]->transform().setLocalRotation(spin * rest_[i][k]);
  }
}

}  // namespace content
