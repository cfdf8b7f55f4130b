#pragma once

#include <memory>
#include <string>

#include "content/BikeStyles.h"
#include "content/Bikes.h"

namespace engine {
class GameObject;
class Material;
class Transform;
class World;
}  // namespace engine

namespace content {

// The visible bike of one catalogue entry, drawn from its style's model file
// ("bike_sport.gltf") in the bike's own paint and trim. The file is read once per run and its
// meshes shared by every bike of the style.
class BikeModel {
 public:
  static std::string fileName(BikeStyle style);
  // Builds the parts under `body` and returns the handlebar ("Handlebar"): an object on the
  // steering head, turned to the rake, whose own y axis is the steering axis. The front wheel,
  // the fork and the bar's parts hang from it and turn with it. A file that cannot be read,
  // or has no handlebar, is logged and stood in for by a bare frame on two wheels, so the bike
  // still rides.
  static engine::GameObject& build(engine::World& world, engine::Transform& body, const BikeInfo& info, int number);
  // The bike's own paint and trim (`number` 1-based): what the file's "Paint" and "Trim" become.
  static std::shared_ptr<engine::Material> paint(const BikeInfo& info, int number);
  static std::shared_ptr<engine::Material> trim(const BikeInfo& info, int number);
};

}  // namespace content
