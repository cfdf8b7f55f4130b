#pragma once

#include "content/BikeStyles.h"
#include "content/Bikes.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace content {

// The rider seated on a bike in its style's position: pelvis, torso, helmeted head, legs to the
// pegs, and two arms as shoulder -> elbow -> hand chains whose meshes hang from the bones.
// The returned rider object carries `hands`, which turns the handlebar with the steering and
// pins both arms (IkArm on each shoulder) to grip targets that are children of the bar.
class RiderModel {
 public:
  static constexpr float kUpperArm = 0.36f;  // shoulder to elbow
  static constexpr float kForearm = 0.40f;   // elbow to the middle of the grip

  static engine::GameObject& build(engine::World& world, engine::Transform& body, const BikeLayout& layout,
                                   engine::GameObject& handlebar, const BikeInfo& info, int number);
};

}  // namespace content
