#include "models/RiderBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/BikeStyles.h"
#include "content/Look.h"
#include "content/ModelKit.h"
#include "content/RiderModel.h"
#include "models/ModelFinishes.h"
#include "models/Sculpt.h"
#include "platform/core/World.h"
#include "platform/tween/TwoBoneIk.h"

namespace models {

using content::ModelKit;
using engine::Vec3;

namespace {

// A drawn part baked in the model's space, its object at `at` unturned.
engine::GameObject& baked(engine::World& world, engine::Transform& parent, std::string name, Sculpt& sculpt,
                          const std::shared_ptr<engine::Material>& material, const Vec3& at) {
  return ModelKit::part(world, parent, std::move(name), sculpt.finish(at), material, at);
}

// A full-face helmet round `head`: the shell, a chin bar, and a visor wrapping the front above
// it, all clear of the rider's own view just ahead.
void helmet(engine::World& world, engine::Transform& r, const Vec3& head, const std::shared_ptr<engine::Material>& shell,
            const std::shared_ptr<engine::Material>& visor) {
  constexpr Vec3 kRadii{0.145f, 0.15f, 0.165f};
  Sculpt s;
  s.ellipsoid(head, kRadii, 10, 16);
  s.roundedBox(head + Vec3(0.0f, -0.085f, 0.095f), {0.17f, 0.07f, 0.09f}, 0.03f, {-20.0f, 0.0f, 0.0f});
  s.rod(head + Vec3(0.0f, -0.14f, -0.02f), head + Vec3(0.0f, -0.12f, 0.06f), 0.1f, 0.09f, 16);  // the neck roll
  baked(world, r, "Helmet", s, shell, head);
  // The visor: a band of the shell's own curve, a little proud of it, over the front.
  Sculpt v;
  std::vector<engine::Vec2> band;
  for (const float y : {-0.045f, -0.01f, 0.025f, 0.05f}) band.emplace_back(1.035f * std::sqrt(1.0f - (y / kRadii.y) * (y / kRadii.y)), y);
  v.lathe(band, 12, placed(head + Vec3(0.0f, 0.012f, 0.0f), Vec3(0.0f), {kRadii.x, 1.0f, kRadii.z}), 30.0f, 150.0f);
  baked(world, r, "Visor", v, visor, head + Vec3(0.0f, 0.01f, 0.12f));
}

}  // namespace

engine::GameObject& RiderBuilder::build(engine::World& world, engine::Transform& body, content::BikeStyle style) {
  const content::BikeLayout& l = content::bikeStyleModel(style).layout;
  const auto suit = riderFinish(RiderFinish::Suit, style);
  const auto helmetPaint = riderFinish(RiderFinish::Helmet, style);
  const auto gear = riderFinish(RiderFinish::Gear, style);
  const auto visor = riderFinish(RiderFinish::Visor, style);

  engine::GameObject& rider = ModelKit::node(world, body, "Rider", l.hip);
  engine::Transform& r = rider.transform();

  // The rider leans into the bar a little: the shoulders sit ahead of the seated pose.
  const Vec3 lean = content::RiderModel::kLean;
  const Vec3 chest = Vec3(0.0f, l.shoulder.y, l.shoulder.z) + lean;
  const Vec3 spine = chest - l.hip;
  Sculpt pelvis;
  pelvis.roundedBox(l.hip, {0.34f, 0.16f, 0.28f}, 0.06f);
  baked(world, r, "Pelvis", pelvis, suit, l.hip);
  // The jacket along the spine from the hip: a waist that widens to the shoulders, the chest
  // ahead, and a back protector's hump.
  const float len = glm::length(spine);
  Sculpt jacket;
  jacket.roundedSlab({{0.11f, -0.02f, 0.15f}, {0.12f, 0.55f * len, 0.17f}, {0.10f, len + 0.03f, 0.19f},
                      {-0.10f, len + 0.05f, 0.19f}, {-0.13f, 0.6f * len, 0.18f}, {-0.11f, -0.02f, 0.15f}},
                     0.07f, 3);
  jacket.roundedSlab({{-0.10f, 0.25f * len, 0.10f}, {-0.145f, 0.6f * len, 0.11f}, {-0.12f, 0.95f * len, 0.12f},
                      {-0.07f, 0.92f * len, 0.12f}, {-0.08f, 0.3f * len, 0.10f}},
                     0.04f, 2);
  ModelKit::part(world, r, "Torso", jacket.finish(), suit, l.hip, engine::TwoBoneIk::fromTo(engine::kUp, spine));
  Sculpt neck;
  neck.rod(chest, l.head, 0.05f);
  neck.rod(chest - spine * 0.04f, chest + spine * 0.05f, 0.1f, 0.075f, 14);  // the jacket's collar
  baked(world, r, "Neck", neck, gear, chest);
  helmet(world, r, l.head, helmetPaint, visor);

  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;  // left, then right
    const Vec3 x(side, 1.0f, 1.0f);
    const std::string tag = i == 0 ? "Left" : "Right";

    const Vec3 knee = l.knee * x;
    const Vec3 foot = l.foot * x;
    const Vec3 ankle = foot + Vec3(0.0f, 0.06f, 0.03f);
    Sculpt thigh;
    thigh.rod(l.hip + Vec3(0.10f * side, 0.0f, 0.0f), knee, 0.085f, 0.066f, 12);
    baked(world, r, "Thigh" + tag, thigh, suit, knee);
    Sculpt shin;
    shin.rod(knee, ankle, 0.062f, 0.05f, 12);
    shin.ellipsoid(knee, Vec3(0.068f), 6, 10);
    baked(world, r, "Shin" + tag, shin, suit, knee);
    Sculpt boot;
    boot.roundedBox(foot + Vec3(0.0f, 0.0f, 0.04f), {0.10f, 0.12f, 0.25f}, 0.04f);
    boot.rod(ankle - Vec3(0.0f, 0.05f, 0.0f), ankle + Vec3(0.0f, 0.1f, 0.0f), 0.058f, 0.056f, 12);
    boot.roundedBox(knee + (ankle - knee) * 0.02f + Vec3(0.05f * side, 0.0f, 0.02f), {0.03f, 0.09f, 0.08f}, 0.012f,
                    engine::Vec3(0.0f), 1);
    baked(world, r, "Boot" + tag, boot, gear, foot);

    const Vec3 shoulder = l.shoulder * x + lean;
    const Vec3 hand = content::riderGrip(l) * x;
    const Vec3 elbow = content::RiderModel::elbowBetween(shoulder, hand, content::RiderModel::elbowHint(l, side));
    engine::GameObject& upper = ModelKit::node(world, r, "Shoulder" + tag, shoulder);
    engine::GameObject& lower = ModelKit::node(world, upper.transform(), "Elbow" + tag, elbow);
    engine::GameObject& palm = ModelKit::node(world, lower.transform(), "Hand" + tag, hand);
    Sculpt pad;
    pad.ellipsoid(shoulder, Vec3(0.075f, 0.07f, 0.075f), 6, 10);
    baked(world, upper.transform(), "ShoulderPad" + tag, pad, suit, shoulder);
    Sculpt arm;
    arm.rod(shoulder, elbow, 0.06f, 0.05f, 12);
    baked(world, upper.transform(), "UpperArm" + tag, arm, suit, shoulder);
    Sculpt forearm;
    forearm.rod(elbow, hand, 0.05f, 0.04f, 12);
    forearm.ellipsoid(elbow, Vec3(0.055f), 6, 10);
    baked(world, lower.transform(), "Forearm" + tag, forearm, suit, elbow);
    // A glove closed round the grip, its cuff over the sleeve.
    Sculpt glove;
    glove.roundedBox(hand + Vec3(0.0f, 0.015f, -0.01f), {0.085f, 0.06f, 0.10f}, 0.025f);
    glove.rod(hand + Vec3(-0.042f, -0.01f, 0.035f), hand + Vec3(0.042f, -0.01f, 0.035f), 0.028f, -1.0f, 10);
    glove.rod(hand + glm::normalize(elbow - hand) * 0.04f, hand + glm::normalize(elbow - hand) * 0.11f, 0.047f, 0.05f, 12);
    baked(world, palm.transform(), "Glove" + tag, glove, gear, hand);
  }
  return rider;
}

}  // namespace models
