/*
 * Checks how a single traffic vehicle behaves once it is on the road: braking, driving speed,
 * parking, freezing with the ride and wheel spin. Vehicles are mostly placed by hand from one
 * template, and their MovingAICar is read after a few steps. Making a body kinematic holds it
 * still, which keeps a distance exact while the checks run. The braking test rides without a
 * spawner so no other traffic interferes; the rest keep it, since parked bodies go into its pool.
 */
#include <gtest/gtest.h>

#include "ride/RideStats.h"
#include "support/TrafficFixture.h"

using testing_support::TrafficRide;

namespace {

struct TrafficVehicleTest : ::testing::Test, TrafficRide {
  TrafficVehicleTest() : TrafficRide(Options{}) {}

  // Returns the car on the root's first child, which is the part that drives and parks; the root
  // only carries it.
  MovingAICar& place(const engine::Vec3& at) {
    engine::GameObject* root = world.instantiate("Prefabs/Vehicle1", at);
    return carOf(root->transform().child(0)->gameObject());
  }
  static float z(const MovingAICar& car) { return car.transform().position().z; }
};


}  // namespace

TEST(TrafficVehicleAloneTest, BrakesBehindAVehicleWithinFiveAndDrivesOnWhenClear) {
  TrafficRide ride(TrafficRide::Options{.spawner = false});
  auto make = [&](float at) -> MovingAICar& {
    engine::GameObject* root = ride.world.instantiate("Prefabs/Vehicle1", {2.0f, 0.0f, at});
    return TrafficRide::carOf(root->transform().child(0)->gameObject());
  };
  MovingAICar& rear = make(100.0f);
  // Centres two half-lengths plus 4 apart leave 4 clear between the vehicles, and the probe sits
  // 0.1 ahead of the nose, so 3.9 of its reach of 5 is used.
  MovingAICar& front = make(100.0f + 2.0f * TrafficRide::kHalfLength + 4.0f);  // 3.9 past the probe
  front.Myrigidbody->setKinematic(true);  // it stands in the lane
  ride.steps(1);
  EXPECT_TRUE(rear.Isslowdown);
  EXPECT_TRUE(rear.Brakelights[0]->enabled());
  EXPECT_TRUE(rear.Brakelights[1]->enabled());
  ride.steps(5);
  const float held = rear.transform().position().z;
  ride.steps(20);
  EXPECT_EQ(rear.transform().position().z, held);  // at a standstill
  // Drag builds up while braking: 26 steps have run by now, and the bound asks for 15 from each of
  // 25 of them, 375 in all.
  EXPECT_GE(rear.Myrigidbody->drag(), 15.0f * 25);

  // Once released, the front vehicle drives off and the probe's ray comes free, so the rear one
  // must drop all its drag to regain full speed.
  front.Myrigidbody->setKinematic(false);
  ride.steps(10);
  EXPECT_FALSE(rear.Isslowdown);
  EXPECT_EQ(rear.Myrigidbody->drag(), 0.0f);
  const float from = rear.transform().position().z;
  ride.steps(10);
  EXPECT_NEAR(rear.transform().position().z - from, 20.0f * 10 * TrafficRide::kStep, 1e-3f);
  EXPECT_TRUE(rear.Brakelights[0]->enabled());  // once lit, they stay lit
}

TEST_F(TrafficVehicleTest, AFreshVehicleDrivesAtTwentyWithItsBrakeLightsOff) {
  MovingAICar& car = place({3.0f, 0.0f, 300.0f});
  steps(1);
  EXPECT_FALSE(car.Brakelights[0]->enabled());
  EXPECT_EQ(car.Bodyobj->layer(), 12);
  EXPECT_EQ(car.Bodyobj->tag(), "AI");
  // All bits set but the one for layer 14, so the probe's ray looks through that layer.
  EXPECT_EQ(car.Layermaskval, ~(1u << 14));
  EXPECT_EQ(car.AIvehicleref.get(), spawner);
  EXPECT_TRUE(car.Thisaudio->isPlaying());
  const float from = z(car);
  steps(10);
  EXPECT_NEAR(z(car) - from, 20.0f * 10 * kStep, 1e-3f);
}

TEST_F(TrafficVehicleTest, ParksWhenMoreThanFiftyBehindButNotAtExactlyFifty) {
  bike().Stopgamenow();  // the bike stands still; parking checks go on regardless
  steps(5);
  struct Case {
    float behind;
    bool parks;
  };
  for (const Case c : {Case{50.0f, false}, Case{50.5f, true}}) {
    SCOPED_TRACE(c.behind);
    const float player = bikeZ();
    MovingAICar& car = place({-3.0f, 0.0f, player - c.behind});
    // A moving car would gain on the standing bike, and the distance under test would be lost
    // before the check came round.
    car.Myrigidbody->setKinematic(true);  // held in place
    // The pool and the counter are compared with their values before the wait, so the second case
    // doesn't depend on what the first left behind.
    const std::size_t pooled = spawner->Poolvehicles.size();
    const int parked = RideStats::vehiclesParked;
    // Parking is checked at intervals, not on each step, so the wait must be long enough for a
    // check to fall inside it.
    world.seconds(2.5, kStep);
    ASSERT_EQ(bikeZ(), player);
    EXPECT_EQ(car.gameObject().activeSelf(), !c.parks);
    EXPECT_EQ(spawner->Poolvehicles.size(), pooled + (c.parks ? 1 : 0));
    EXPECT_EQ(RideStats::vehiclesParked, parked + (c.parks ? 1 : 0));
    if (c.parks) {
      EXPECT_EQ(spawner->Poolvehicles.back().get(), &car.gameObject());
    }
  }
}

TEST_F(TrafficVehicleTest, AStoppedRideFreezesTrafficAndAResumeReleasesIt) {
  ASSERT_TRUE(until([&] { return spawner->Allvehilces.size() == 10; }, 1.0));
  steps(5);
  bike().Stopgamenow();
  // The freeze needs a moment to reach all vehicles, so positions are recorded only after this
  // wait; the next two seconds must not change them.
  world.seconds(1.1, kStep);
  std::vector<float> held;
  for (const auto& body : spawner->Allvehiclesrigidbodies) {
    EXPECT_TRUE(body->isKinematic());
    held.push_back(body->transform().position().z);
  }
  world.seconds(2.0, kStep);
  for (std::size_t i = 0; i < held.size(); ++i)
    EXPECT_EQ(spawner->Allvehiclesrigidbodies[i]->transform().position().z, held[i]);

  bike().Resumegamenow();
  steps(5);
  for (std::size_t i = 0; i < held.size(); ++i) {
    auto& body = *spawner->Allvehiclesrigidbodies[i];
    EXPECT_FALSE(body.isKinematic());
    EXPECT_NEAR(body.velocity().z, 20.0f, 1e-3f);
    EXPECT_GT(body.transform().position().z, held[i]);
  }
}

TEST_F(TrafficVehicleTest, WheelsSpinOnlyNearThePlayer) {
  // One car at 20 and one at 200 ahead lie on either side of the distance within which wheels
  // turn.
  engine::GameObject* root = world.instantiate("Prefabs/Vehicle1", {3.0f, 0.0f, bikeZ() + 20.0f});
  MovingAICar& near = carOf(root->transform().child(0)->gameObject());
  engine::GameObject* far = world.instantiate("Prefabs/Vehicle1", {3.0f, 0.0f, bikeZ() + 200.0f});
  MovingAICar& away = carOf(far->transform().child(0)->gameObject());
  for (MovingAICar* car : {&near, &away})
    car->FrontwheelL = &world.createObject("Wheel", &car->transform());
  // The wheels are bare objects with no turn of their own, so any angle they show after these
  // steps comes from the car.
  steps(3);
  EXPECT_NEAR(near.FrontwheelL->transform().localEulerAngles().x, 30.0f, 1e-3f);
  EXPECT_EQ(away.FrontwheelL->transform().localEulerAngles().x, 0.0f);
}
