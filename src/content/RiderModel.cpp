/*
 * Puts a rider on a bike and ties the hands to its handlebar. The figure comes from the style's
 * model file or, when that cannot be used, from plain shapes whose joints carry the same names, so
 * one lookup serves both. Each arm then gets an IkArm, with its target under the handlebar and its
 * elbow hint under the rider, and the hands component receives them all for use during the ride.
 */
#include "content/RiderModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/BikeModel.h"
#include "content/Look.h"
#include "content/ModelKit.h"
#include "content/ModelLook.h"
#include "content/RiderPose.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ModelFile.h"
#include "platform/tween/IkArm.h"
#include "ride/hands.h"

namespace content {

namespace {

using engine::Vec3;

constexpr const char* kSides[2] = {"Left", "Right"};

// A plain figure with the joints the ride moves, for a file that cannot be used.
engine::GameObject& standIn(engine::World& world, engine::Transform& body, const BikeLayout& l,
                            const std::shared_ptr<engine::Material>& suit) {
  engine::GameObject& rider = ModelKit::node(world, body, "Rider", l.hip);
  engine::Transform& r = rider.transform();
  const Vec3 chest = Vec3(0.0f, l.shoulder.y, l.shoulder.z) + RiderModel::kLean;
  ModelKit::rod(world, r, "Torso", l.hip, chest, 0.16f, suit);
  ModelKit::part(world, r, "Helmet", ModelKit::ballMesh(), suit, l.head, engine::Quat(1, 0, 0, 0), Vec3(0.15f));
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    // The layout's points are for the right side; this factor flips x for the left, so a shoulder
    // at 0.2 goes to -0.2. kLean is added after the flip and shifts both shoulders the same way.
    const Vec3 x(side, 1.0f, 1.0f);
    const Vec3 shoulder = l.shoulder * x + RiderModel::kLean, hand = riderGrip(l) * x;
    const Vec3 elbow = RiderModel::elbowBetween(shoulder, hand, RiderModel::elbowHint(l, side));
    // Points are passed as the layout has them, not as offsets from the parent. The nesting of
    // shoulder, elbow and hand is what joints() walks.
    engine::GameObject& upper = ModelKit::node(world, r, std::string("Shoulder") + kSides[i], shoulder);
    engine::GameObject& lower = ModelKit::node(world, upper.transform(), std::string("Elbow") + kSides[i], elbow);
    engine::GameObject& palm = ModelKit::node(world, lower.transform(), std::string("Hand") + kSides[i], hand);
    ModelKit::rod(world, upper.transform(), std::string("UpperArm") + kSides[i], shoulder, elbow, 0.05f, suit);
    ModelKit::rod(world, lower.transform(), std::string("Forearm") + kSides[i], elbow, hand, 0.045f, suit);
    ModelKit::block(world, palm.transform(), std::string("Glove") + kSides[i], hand, Vec3(0.08f), suit);
  }
  return rider;
}

// The rider object of a built file and its arm chains, or null when a joint is missing.
struct Joints {
  // Set last in joints(), so a non-null rider means all six chain entries are filled; after an
  // early return some may be.
  engine::GameObject* rider = nullptr;
  engine::GameObject* chain[2][3] = {};
};

Joints joints(engine::Transform& body) {
  Joints j;
  engine::Transform* rider = body.find("Rider");
  if (!rider) return j;
  for (int i = 0; i < 2; ++i) {
    engine::Transform* shoulder = rider->find(std::string("Shoulder") + kSides[i]);
    engine::Transform* elbow = shoulder ? shoulder->find(std::string("Elbow") + kSides[i]) : nullptr;
    engine::Transform* hand = elbow ? elbow->find(std::string("Hand") + kSides[i]) : nullptr;
    if (!hand) return j;
    j.chain[i][0] = &shoulder->gameObject();
    j.chain[i][1] = &elbow->gameObject();
    j.chain[i][2] = &hand->gameObject();
  }
  j.rider = &rider->gameObject();
  return j;
}

bool hasJoints(const engine::ModelFile& model) {
  for (const char* side : kSides)
    for (const char* joint : {"Shoulder", "Elbow", "Hand"})
      if (!model.find(std::string(joint) + side)) return false;
  return model.findRoot("Rider") != nullptr;
}

}  // namespace

std::string RiderModel::fileName(BikeStyle style) {
  return styleModelFile("rider", style);
}

Vec3 RiderModel::elbowHint(const BikeLayout& l, float side) {
  return l.shoulder * Vec3(side, 1.0f, 1.0f) + kLean + Vec3(0.30f * side, -0.30f, -0.20f);
}

Vec3 RiderModel::elbowBetween(const Vec3& shoulder, const Vec3& hand, const Vec3& hint) {
  const Vec3 d = hand - shoulder;
  const float reach = glm::length(d);
  const Vec3 axis = d / reach;
  // Law of cosines: along is the elbow's distance down the shoulder-hand line, out its distance
  // from that line. With both bones 0.3 and a reach of 0.4, along is 0.2 and out about 0.22. At a
  // reach of 0.8 the max stops a negative root and the arm comes out straight. Shoulder and hand
  // must differ, since reach is a divisor.
  const float along = (kUpperArm * kUpperArm - kForearm * kForearm + reach * reach) / (2.0f * reach);
  const float out = std::sqrt(std::max(0.0f, kUpperArm * kUpperArm - along * along));
  Vec3 bend = hint - shoulder;
  // Removing the part along the axis leaves a purely sideways direction, which keeps the bone
  // lengths exact. The hint must therefore lie off the shoulder-hand line.
  bend -= axis * glm::dot(bend, axis);
  return shoulder + axis * along + glm::normalize(bend) * out;
}

engine::GameObject& RiderModel::build(engine::World& world, engine::Transform& body, const BikeLayout& l,
                                      engine::GameObject& handlebar, const BikeInfo& info, int number) {
  const std::string own = "SportCar" + std::to_string(number);
  const auto suit = Look::material(own + "/Suit", ModelKit::colour(info.suit));
  const auto helmet = Look::material(own + "/Helmet", ModelKit::colour(info.helmet));

  const std::string file = fileName(info.style);
  const auto model = ModelLook::load(file, hasJoints, "no Rider at its top level with both arms' joints");
  Joints j;
  if (model) {
    ModelLook::instantiate(*model, world, body, {{"Suit", suit}, {"Helmet", helmet}});
    j = joints(body);
  }
  if (!j.rider) {
    standIn(world, body, l, suit);
    j = joints(body);
  }

  engine::GameObject& rider = *j.rider;
  // First on the rider, so its after-frame step moves the targets before the arms solve.
  hands& grip = rider.addComponent<hands>();
  rider.addComponent<RiderPose>();
  engine::GameObject* targets[2] = {};
  engine::GameObject* hints[2] = {};
  engine::IkArm* arms[2] = {};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    engine::IkArm& arm = j.chain[i][0]->addComponent<engine::IkArm>();
    arm.setChain(*j.chain[i][0], *j.chain[i][1], *j.chain[i][2]);
    arms[i] = &arm;
    // Being under the handlebar, the target turns with the steering and draws the hand along,
    // while the hint keeps its place beside the rider.
    targets[i] = &ModelKit::node(world, handlebar.transform(), std::string("GripTarget") + kSides[i],
                                 riderGrip(l) * Vec3(side, 1.0f, 1.0f));
    hints[i] = &ModelKit::node(world, rider.transform(), std::string("ElbowHint") + kSides[i], elbowHint(l, side));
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
