#pragma once

#include <memory>

#include "content/BikeStyles.h"
#include "content/Bikes.h"

namespace engine {
class GameObject;
class Material;
class Transform;
class World;
}  // namespace engine

namespace content {

// The visible bike of one catalogue entry: wheels, fork, swingarm, footpegs and its style's
// parts, in the bike's paint and trim. Meshes are shared per style and materials by name, so
// twenty bikes make five sets of meshes.
class BikeModel {
 public:
  // Builds the parts under `body` and returns the handlebar: an object on the steering head,
  // turned to the rake, whose own y axis is the steering axis. The front wheel, the fork and
  // the bar's parts hang from it and turn with it.
  static engine::GameObject& build(engine::World& world, engine::Transform& body, const BikeInfo& info, int number);
  // The material of a finish on bike `number` (1-based): paint and trim are the bike's own.
  static std::shared_ptr<engine::Material> material(BikeFinish finish, const BikeInfo& info, int number);
};

}  // namespace content
