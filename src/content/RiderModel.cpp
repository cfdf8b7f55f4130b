#include "content/RiderModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/BikeModel.h"
#include "content/Look.h"
#include "content/ModelKit.h"
#include "content/RiderPose.h"
#include "platform/core/World.h"
#include "platform/tween/IkArm.h"
#include "platform/tween/TwoBoneIk.h"
#include "ride/hands.h"

namespace content {

namespace {

using engine::Vec3;

// Where the elbow sits for a hand at `hand`: the bones keep their lengths and bend towards
// `hint`, so the arm's rest pose is already one the IK would choose.
Vec3 elbowBetween(const Vec3& shoulder, const Vec3& hand, const Vec3& hint) {
  const Vec3 d = hand - shoulder;
  const float reach = glm::length(d);
  const Vec3 axis = d / reach;
  constexpr float kUpper = RiderModel::kUpperArm, kLower = RiderModel::kForearm;
  const float along = (kUpper * kUpper - kLower * kLower + reach * reach) / (2.0f * reach);
  const float out = std::sqrt(std::max(0.0f, kUpper * kUpper - along * along));
  Vec3 bend = hint - shoulder;
  bend -= axis * glm::dot(bend, axis);
  return shoulder + axis * along + glm::normalize(bend) * out;
}

}  // namespace

engine::GameObject& RiderModel::build(engine::World& world, engine::Transform& body, const BikeLayout& l,
                                      engine::GameObject& handlebar, const BikeInfo& info, int number) {
  const std::string own = "SportCar" + std::to_string(number);
  const auto suit = Look::material(own + "/Suit", ModelKit::colour(info.suit));
  const auto helmet = Look::material(own + "/Helmet", ModelKit::colour(info.helmet));
  const auto gear = Look::material("Rider/Gear", Look::rgb(28, 28, 32));
  const auto visor = Look::material("Rider/Visor", Look::rgb(18, 24, 34));

  engine::GameObject& rider = ModelKit::node(world, body, "Rider", l.hip);
  engine::Transform& r = rider.transform();
  // First on the rider, so its after-frame step moves the targets before the arms solve.
  hands& grip = rider.addComponent<hands>();
  rider.addComponent<RiderPose>();

  // The rider leans into the bar a little: the shoulders sit ahead of the seated pose.
  const Vec3 lean(0.0f, 0.0f, 0.12f);
  const Vec3 chest = Vec3(0.0f, l.shoulder.y, l.shoulder.z) + lean;
  const Vec3 spine = chest - l.hip;
  ModelKit::block(world, r, "Pelvis", l.hip, {0.34f, 0.16f, 0.28f}, suit);
  // Along the spine from the hip: a waist that widens to the shoulders, the chest ahead.
  const float len = glm::length(spine);
  const auto torso = Look::mesh("Rider/Torso" + std::to_string(static_cast<int>(len * 1000.0f)), [len] {
    return ModelKit::slab({{0.11f, -0.02f, 0.15f}, {0.12f, 0.55f * len, 0.17f}, {0.10f, len + 0.03f, 0.19f},
                           {-0.10f, len + 0.05f, 0.19f}, {-0.13f, 0.6f * len, 0.18f}, {-0.11f, -0.02f, 0.15f}});
  });
  ModelKit::part(world, r, "Torso", torso, suit, l.hip, engine::TwoBoneIk::fromTo(engine::kUp, spine));
  ModelKit::rod(world, r, "Neck", chest, l.head, 0.05f, gear);
  ModelKit::part(world, r, "Helmet", ModelKit::ballMesh(), helmet, l.head, engine::Quat(1, 0, 0, 0),
                 {0.145f, 0.15f, 0.165f});
  ModelKit::block(world, r, "Visor", l.head + Vec3(0.0f, 0.01f, 0.12f), {0.20f, 0.075f, 0.07f}, visor);

  engine::GameObject* targets[2] = {};
  engine::GameObject* hints[2] = {};
  engine::IkArm* arms[2] = {};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;  // left, then right
    const Vec3 x(side, 1.0f, 1.0f);
    const std::string tag = i == 0 ? "Left" : "Right";

    const Vec3 knee = l.knee * x;
    const Vec3 foot = l.foot * x;
    ModelKit::rod(world, r, "Thigh" + tag, l.hip + Vec3(0.10f * side, 0.0f, 0.0f), knee, 0.072f, suit);
    ModelKit::rod(world, r, "Shin" + tag, knee, foot + Vec3(0.0f, 0.06f, 0.03f), 0.056f, suit);
    ModelKit::block(world, r, "Boot" + tag, foot + Vec3(0.0f, 0.0f, 0.04f), {0.10f, 0.12f, 0.25f}, gear);

    const Vec3 shoulder = l.shoulder * x + lean;
    const Vec3 hand = riderGrip(l) * x;
    const Vec3 hint = shoulder + Vec3(0.30f * side, -0.30f, -0.20f);
    const Vec3 elbow = elbowBetween(shoulder, hand, hint);
    engine::GameObject& upper = ModelKit::node(world, r, "Shoulder" + tag, shoulder);
    engine::GameObject& lower = ModelKit::node(world, upper.transform(), "Elbow" + tag, elbow);
    engine::GameObject& palm = ModelKit::node(world, lower.transform(), "Hand" + tag, hand);
    ModelKit::part(world, upper.transform(), "ShoulderPad" + tag, ModelKit::ballMesh(), suit, shoulder,
                   engine::Quat(1, 0, 0, 0), Vec3(0.07f));
    ModelKit::rod(world, upper.transform(), "UpperArm" + tag, shoulder, elbow, 0.055f, suit);
    ModelKit::rod(world, lower.transform(), "Forearm" + tag, elbow, hand, 0.046f, suit);
    ModelKit::block(world, palm.transform(), "Glove" + tag, hand, {0.08f, 0.07f, 0.10f}, gear);

    engine::IkArm& arm = upper.addComponent<engine::IkArm>();
    arm.setChain(upper, lower, palm);
    arms[i] = &arm;
    targets[i] = &ModelKit::node(world, handlebar.transform(), "GripTarget" + tag, hand);
    hints[i] = &ModelKit::node(world, r, "ElbowHint" + tag, hint);
  }
  grip.leftIkTarget = targets[0];
  grip.rightIkTarget = targets[1];
  grip.hintLeft = hints[0];
  grip.hintRight = hints[1];
  grip.leftArm = arms[0];
  grip.rightArm = arms[1];
  grip.Steeringobj = &handlebar;
  return rider;
}

}  // namespace content
