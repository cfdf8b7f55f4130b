#include "models/RiderBuilder.h"

#include <string>

#include "content/BikeStyles.h"
#include "content/Look.h"
#include "content/ModelKit.h"
#include "content/RiderModel.h"
#include "models/ModelFinishes.h"
#include "platform/core/World.h"
#include "platform/tween/TwoBoneIk.h"

namespace models {

using content::ModelKit;
using engine::Vec3;

engine::GameObject& RiderBuilder::build(engine::World& world, engine::Transform& body, content::BikeStyle style) {
  const content::BikeLayout& l = content::bikeStyleModel(style).layout;
  const auto suit = riderFinish(RiderFinish::Suit, style);
  const auto helmet = riderFinish(RiderFinish::Helmet, style);
  const auto gear = riderFinish(RiderFinish::Gear, style);
  const auto visor = riderFinish(RiderFinish::Visor, style);

  engine::GameObject& rider = ModelKit::node(world, body, "Rider", l.hip);
  engine::Transform& r = rider.transform();

  // The rider leans into the bar a little: the shoulders sit ahead of the seated pose.
  const Vec3 lean = content::RiderModel::kLean;
  const Vec3 chest = Vec3(0.0f, l.shoulder.y, l.shoulder.z) + lean;
  const Vec3 spine = chest - l.hip;
  ModelKit::block(world, r, "Pelvis", l.hip, {0.34f, 0.16f, 0.28f}, suit);
  // Along the spine from the hip: a waist that widens to the shoulders, the chest ahead.
  const float len = glm::length(spine);
  const auto torso = content::Look::mesh("Rider/Torso" + std::to_string(static_cast<int>(len * 1000.0f)), [len] {
    return ModelKit::slab({{0.11f, -0.02f, 0.15f}, {0.12f, 0.55f * len, 0.17f}, {0.10f, len + 0.03f, 0.19f},
                           {-0.10f, len + 0.05f, 0.19f}, {-0.13f, 0.6f * len, 0.18f}, {-0.11f, -0.02f, 0.15f}});
  });
  ModelKit::part(world, r, "Torso", torso, suit, l.hip, engine::TwoBoneIk::fromTo(engine::kUp, spine));
  ModelKit::rod(world, r, "Neck", chest, l.head, 0.05f, gear);
  ModelKit::part(world, r, "Helmet", ModelKit::ballMesh(), helmet, l.head, engine::Quat(1, 0, 0, 0),
                 {0.145f, 0.15f, 0.165f});
  ModelKit::block(world, r, "Visor", l.head + Vec3(0.0f, 0.01f, 0.12f), {0.20f, 0.075f, 0.07f}, visor);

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
    const Vec3 hand = content::riderGrip(l) * x;
    const Vec3 elbow = content::RiderModel::elbowBetween(shoulder, hand, content::RiderModel::elbowHint(l, side));
    engine::GameObject& upper = ModelKit::node(world, r, "Shoulder" + tag, shoulder);
    engine::GameObject& lower = ModelKit::node(world, upper.transform(), "Elbow" + tag, elbow);
    engine::GameObject& palm = ModelKit::node(world, lower.transform(), "Hand" + tag, hand);
    ModelKit::part(world, upper.transform(), "ShoulderPad" + tag, ModelKit::ballMesh(), suit, shoulder,
                   engine::Quat(1, 0, 0, 0), Vec3(0.07f));
    ModelKit::rod(world, upper.transform(), "UpperArm" + tag, shoulder, elbow, 0.055f, suit);
    ModelKit::rod(world, lower.transform(), "Forearm" + tag, elbow, hand, 0.046f, suit);
    ModelKit::block(world, palm.transform(), "Glove" + tag, hand, {0.08f, 0.07f, 0.10f}, gear);
  }
  return rider;
}

}  // namespace models
