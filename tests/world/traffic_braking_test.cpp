#include <gtest/gtest.h>

#include <optional>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TrafficFixture.h"

using testing_support::TrafficRide;

namespace {

// One thing (or two) ahead of a vehicle's probe; the vehicle brakes exactly when its probe's
// ray, five long and looking through layer 14, first meets something tagged "AI" or "Player".
struct Ahead {
  const char* what;
  float gap;  // from the probe's tip to the near face of the thing along the lane
  float dx = 0.0f;
  const char* tag = "AI";
  int layer = 0;
  bool trigger = false;
  bool vehicle = false;     // a stand-in vehicle rather than a bare box
  float maskedAt = -1.0f;   // an untagged box this far ahead hides it
  bool brakes = false;
};

class TrafficBraking : public ::testing::TestWithParam<Ahead> {};

constexpr float kLaneX = 2.0f;
constexpr float kRearZ = 100.0f;
constexpr float kProbeTip = kRearZ + TrafficRide::kHalfLength + 0.1f;

void bareBox(engine::World& w, const char* tag, int layer, bool trigger, float dx, float nearFace) {
  engine::GameObject& o = w.createObject("Thing");
  o.setTag(tag);
  o.setLayer(layer);
  o.transform().setPosition({kLaneX + dx, 0.8f, nearFace + 0.5f});
  auto& c = o.addComponent<engine::Collider>();
  c.setBox(engine::Vec3(1.0f));
  c.setTrigger(trigger);
}

}  // namespace

TEST_P(TrafficBraking, BrakesExactlyWhenItsProbeRayFirstMeetsAVehicleOrRider) {
  const Ahead& a = GetParam();
  TrafficRide ride(TrafficRide::Options{.spawner = false});
  engine::GameObject* root = ride.world.instantiate("Prefabs/Vehicle1", {kLaneX, 0.0f, kRearZ});
  MovingAICar& rear = TrafficRide::carOf(root->transform().child(0)->gameObject());
  if (a.vehicle) {
    engine::GameObject* front =
        ride.world.instantiate("Prefabs/Vehicle1", {kLaneX + a.dx, 0.0f, kProbeTip + a.gap + TrafficRide::kHalfLength});
    TrafficRide::carOf(front->transform().child(0)->gameObject()).Myrigidbody->setKinematic(true);  // it stands
  } else {
    bareBox(ride.world, a.tag, a.layer, a.trigger, a.dx, kProbeTip + a.gap);
  }
  if (a.maskedAt >= 0.0f) bareBox(ride.world, "Untagged", 0, false, 0.0f, kProbeTip + a.maskedAt);
  rear.Myrigidbody->setKinematic(true);  // held at its place, so the layout stays as drawn
  ride.steps(1);
  EXPECT_EQ(rear.Isslowdown, a.brakes);

  // The same answer as the plain ray the rule is written in.
  engine::PhysicsWorld& physics = *engine::PhysicsWorld::of(ride.world);
  const engine::Transform& probe = rear.Raycastobj->transform();
  const auto hit = physics.raycast(probe.position(), probe.forward(), 5.0f, MovingAICar::kAllButLayer14);
  EXPECT_EQ(hit && (hit->gameObject->compareTag("AI") || hit->gameObject->compareTag("Player")), a.brakes);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TrafficBraking,
    ::testing::Values(Ahead{"VehicleWithinReach", 3.9f, 0.0f, "AI", 0, false, true, -1.0f, true},
                      Ahead{"VehicleBeyondReach", 5.2f, 0.0f, "AI", 0, false, true, -1.0f, false},
                      Ahead{"VehicleInTheNextLane", 2.0f, 2.0f, "AI", 0, false, true, -1.0f, false},
                      Ahead{"BareAIBox", 4.0f, 0.0f, "AI", 0, false, false, -1.0f, true},
                      Ahead{"RiderBox", 4.5f, 0.0f, "Player", 0, false, false, -1.0f, true},
                      Ahead{"UntaggedBox", 2.0f, 0.0f, "Untagged", 0, false, false, -1.0f, false},
                      Ahead{"AIBoxOnTheLookThroughLayer", 2.0f, 0.0f, "AI", 14, false, false, -1.0f, false},
                      Ahead{"AITrigger", 3.0f, 0.0f, "AI", 0, true, false, -1.0f, true},
                      Ahead{"AIBoxHalfInTheLane", 2.0f, 0.45f, "AI", 0, false, false, -1.0f, true},
                      Ahead{"AIBoxJustOutOfTheLane", 2.0f, 0.55f, "AI", 0, false, false, -1.0f, false},
                      Ahead{"AIBoxBehindAnUntaggedOne", 4.0f, 0.0f, "AI", 0, false, false, 1.5f, false},
                      Ahead{"RiderBehindAnUntaggedOne", 4.0f, 0.0f, "Player", 0, false, false, 1.5f, false},
                      Ahead{"AIBoxBehindTheProbe", -3.0f, 0.0f, "AI", 0, false, false, -1.0f, false}),
    [](const ::testing::TestParamInfo<Ahead>& info) { return std::string(info.param.what); });
