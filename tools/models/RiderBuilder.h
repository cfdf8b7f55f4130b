#pragma once

#include "content/Bikes.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace models {

// Models the rider seated on a bike of a style, under `body` in the bike's space: "Rider" at
// the hip, holding pelvis, torso, helmeted head and legs to the pegs, and two arms as
// "ShoulderLeft" -> "ElbowLeft" -> "HandLeft" chains (right alike) whose meshes hang from the
// bones, posed with the hands on the grips. The game adds what moves them.
class RiderBuilder {
 public:
  static engine::GameObject& build(engine::World& world, engine::Transform& body, content::BikeStyle style);
};

}  // namespace models
