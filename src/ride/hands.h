#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class IkArm;
}  // namespace engine

// Keeps the rider's hands on the handlebar: turns the bar by a smoothed angle that follows the
// shared steering value, holds the hand targets in their authored poses on the bar, and pins
// both arms to those targets with inverse kinematics, once per drawn frame after all frame updates.
class hands : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  float ikWeightLeft1 = 1.0f;
  float ikWeightRight1 = 1.0f;
  engine::Ref<engine::GameObject> leftIkTarget;
  engine::Ref<engine::GameObject> rightIkTarget;
  engine::Ref<engine::GameObject> hintLeft;
  engine::Ref<engine::GameObject> hintRight;
  float steerangle = 0.0f;
  float rightHandAngle = 0.0f;
  float leftHandAngle = 0.0f;
  engine::Quat rightHandDefaulRot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 rightHandDefaultPos{0.0f};
  engine::Quat leftHandDefaulRot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 leftHandDefaultPos{0.0f};
  engine::Ref<engine::GameObject> Steeringobj;
  engine::Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
  // The arms the IK pass drives.
  engine::Ref<engine::IkArm> leftArm;
  engine::Ref<engine::IkArm> rightArm;

  std::string_view typeName() const override { return "hands"; }

 protected:
  void onStart() override;
  void onAfterFrame() override;

 private:
  void ikPass();
};
