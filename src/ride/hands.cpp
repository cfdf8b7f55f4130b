/*
 * Turns the shared steering value into a smoothed bar angle, then derives the grip angles, the
 * animator flags and the arm goals from it. Start records the authored poses, and after each frame
 * the bar and hand targets are rebuilt from them before the arms get their goals, because those
 * goals are read from the targets' new world poses.
 */
#include "ride/hands.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/tween/Animator.h"
#include "platform/tween/IkArm.h"
#include "ride/Gamecontrol.h"

void hands::onStart() {
  anim = gameObject().getComponent<engine::Animator>();
  if (rightIkTarget) {
    rightHandDefaulRot = rightIkTarget->transform().localRotation();
    rightHandDefaultPos = rightIkTarget->transform().localPosition();
  }
  if (leftIkTarget) {
    leftHandDefaulRot = leftIkTarget->transform().localRotation();
    leftHandDefaultPos = leftIkTarget->transform().localPosition();
  }
  if (Steeringobj) rot = Steeringobj->transform().localRotation();
}

void hands::onAfterFrame() {
  const float s = Gamecontrol::Steerinput;
  // With steer 1 and dt 0.02 the blend is 0.5, so the bar goes from 0 to 15 degrees; released, it
  // loses only 4% a step.
  const float dt = world().clock().deltaTime();
  // The bar follows a held steer almost at once and straightens slowly.
  steerangle = std::abs(s) > 0.05f ? engine::lerpClamped(steerangle, 30.0f * s, 25.0f * dt)
                                   : engine::lerpClamped(steerangle, 0.0f, 2.0f * dt);
  // A grip turns only beyond 40 degrees of bar angle: at -55 the right hand gets 15 and the left
  // 0.
  rightHandAngle = std::clamp(-40.0f - steerangle, 0.0f, 60.0f);
  leftHandAngle = std::clamp(steerangle - 40.0f, 0.0f, 60.0f);
  if (anim) {
    anim->setBool("rightOpen", steerangle > 60.0f);
    anim->setBool("leftOpen", steerangle < -60.0f);
  }
  // The bar, the grips and the arms are only looked at: a drawn frame poses them all afresh.
  if (!world().drawn()) return;
  // Multiplying the recorded rotation, not the current one, keeps the turn from adding up frame
  // after frame.
  if (Steeringobj) Steeringobj->transform().setLocalRotation(rot * engine::quatFromEuler({0.0f, steerangle, 0.0f}));
  if (rightIkTarget) {
    engine::Transform& t = rightIkTarget->transform();
    t.setLocalRotation(rightHandDefaulRot * engine::quatFromEuler({-rightHandAngle, 0.0f, 0.5f * rightHandAngle}));
    t.setLocalPosition(rightHandDefaultPos - engine::Vec3(0.0013f * rightHandAngle, 0.0f, 0.0f));
  }
  if (leftIkTarget) {
    engine::Transform& t = leftIkTarget->transform();
    t.setLocalRotation(leftHandDefaulRot * engine::quatFromEuler({-leftHandAngle, 0.0f, -0.5f * leftHandAngle}));
    t.setLocalPosition(leftHandDefaultPos + engine::Vec3(0.0013f * leftHandAngle, 0.0f, 0.0f));
  }
  ikPass();
}

void hands::ikPass() {
  struct Side {
    engine::IkArm* arm;
    float weight;
    engine::GameObject* target;
    engine::GameObject* hint;
  };
  for (const Side& side : {Side{leftArm.get(), ikWeightLeft1, leftIkTarget.get(), hintLeft.get()},
                           Side{rightArm.get(), ikWeightRight1, rightIkTarget.get(), hintRight.get()}}) {
    // A side without an arm or target is skipped; the hint is optional.
    if (!side.arm || !side.target) continue;
    side.arm->setWeights(side.weight, side.weight, side.weight);
    if (side.hint) side.arm->setHint(side.hint->transform().position());
    // The arms, created after the rider, solve in their own after-frame step of this frame.
    side.arm->setGoal(side.target->transform().position(), side.target->transform().rotation());
  }
}
