#pragma once

#include <string>

#include "content/BikeStyles.h"
#include "content/Bikes.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace content {

// The rider seated on a bike in its style's position, drawn from the style's model file
// ("rider_sport.gltf"): pelvis, torso, helmeted head, legs to the pegs, and two arms as
// "ShoulderLeft" -> "ElbowLeft" -> "HandLeft" chains (right alike) whose meshes hang from the
// bones. The returned rider object ("Rider") carries `hands`, which turns the handlebar with the
// steering and pins both arms (IkArm on each shoulder) to grip targets that are children of the
// bar, and RiderPose. A file that cannot be read, or lacks a joint, is logged and stood in for
// by a plain figure with the same joints.
class RiderModel {
 public:
  static constexpr float kUpperArm = 0.36f;  // shoulder to elbow
  static constexpr float kForearm = 0.40f;   // elbow to the middle of the grip
  // The rider leans into the bar a little: the shoulders sit this far ahead of the seated pose.
  static constexpr engine::Vec3 kLean{0.0f, 0.0f, 0.12f};

  static std::string fileName(BikeStyle style);
  static engine::GameObject& build(engine::World& world, engine::Transform& body, const BikeLayout& layout,
                                   engine::GameObject& handlebar, const BikeInfo& info, int number);

  // The point each elbow bends towards (side -1 left, +1 right), out, down and back.
  static engine::Vec3 elbowHint(const BikeLayout& layout, float side);
  // Where the elbow sits for a hand at `hand`: the bones keep their lengths and bend towards
  // `hint`, so the arm's rest pose is already one the IK would choose.
  static engine::Vec3 elbowBetween(const engine::Vec3& shoulder, const engine::Vec3& hand, const engine::Vec3& hint);
};

}  // namespace content
