/*
 * Rides a bike built from plain objects on a flat street and checks its wheels, engine, gearbox,
 * steering, brakes and behaviour in the air. WheelBike builds the object tree, hands it to
 * AIControl and runs one step, so a test begins with the wheel colliders in place. Tests then
 * write the throttle and steering fields directly or press keys, depending on the control mode,
 * and read the state after a number of 0.02 s steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "ride/AIControl.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Key;
using engine::Vec3;

constexpr double kStep = 0.02;

// A bare wheel-physics bike (300 kg, wheels of the default 0.3 radius 1.4 apart) on a long
// flat street. Frames last one physics step.
struct WheelBike {
  testing_support::TestWorld world;
  // Both point into objects that belong to the world above, so they are valid only as long as it
  // lives.
  AIControl* bike = nullptr;
  engine::Rigidbody* body = nullptr;

  // In touch mode the tests write accelFwd, accelBack and steer themselves; in simple mode they go
  // through the keys. The default height lets the bike settle on the street, while a large one
  // drops it from the air.
  explicit WheelBike(bool automatic = true, AIControl::ControlMode mode = AIControl::touch, float height = 0.15f) {
    world.addSubsystem<engine::PhysicsWorld>();
    GameObject& street = world.createObject("Street");
    street.setTag("street");
    // Two high and centred at -1, so the surface lies at y = 0. Along z it runs from -1000 to
    // 7000, which leaves room to reverse.
    street.addComponent<engine::Collider>().setBox({400.0f, 2.0f, 8000.0f}, {0.0f, -1.0f, 3000.0f});

    GameObject& root = world.createObject("Bike");
    root.transform().setPosition({0.0f, height, 0.0f});
    body = &root.addComponent<engine::Rigidbody>();
    body->setMass(300.0f);
    root.addComponent<engine::Collider>().setBox({0.5f, 0.6f, 1.6f}, {0.0f, 0.9f, 0.0f});
    // The tree is Bike, MainBody, then an axle with its wheel below it. The axles move with the
    // suspension, so the wheels must hang under them.
    GameObject& look = world.createObject("MainBody", &root.transform());
    GameObject& bar = world.createObject("Handlebar", &look.transform());
    bar.transform().setLocalPosition({0.0f, 1.0f, 0.5f});
    auto wheel = [&](const char* axleName, const char* wheelName, float z) -> std::pair<GameObject*, GameObject*> {
      GameObject& axle = world.createObject(axleName, &look.transform());
      axle.transform().setLocalPosition({0.0f, 0.3f, z});
      return {&axle, &world.createObject(wheelName, &axle.transform())};
    };
    const auto [frontAxle, frontWheel] = wheel("AxleFront", "FrontWheel", 0.7f);
    const auto [rearAxle, rearWheel] = wheel("AxleBack", "RearWheel", -0.7f);

    bike = &root.addComponent<AIControl>();
    // Settings and parts must be in place before the step at the end of the constructor, in which
    // the component starts and builds its wheel colliders from them.
    bike->activeControl = true;
    bike->controlMode = mode;
    bike->bikeSetting.automaticGear = automatic;
    bike->bikeSetting.MainBody = &look;
    bike->bikeSetting.bikeSteer = &bar;
    bike->bikeWheels.wheels = {frontWheel, rearWheel, frontAxle, rearAxle};
    steps(1);
  }
  void steps(int n) { world.frames(n, kStep); }
  // Index 0 is the front wheel and 1 the rear one. The colliders exist only after the first step.
  engine::WheelCollider& front() { return *bike->wheels[0].collider; }
  engine::WheelCollider& rear() { return *bike->wheels[1].collider; }
  // Measured along the bike's own forward axis, so it is negative when backing up.
  float forwardSpeed() const { return glm::dot(body->velocity(), body->transform().forward()); }
  void key(Key k, bool down) {
    world.input().setKey(k, down);
  }
  // The key is down for one step and up for the next, so that two taps in a row count as two
  // presses.
  void tap(Key k) {
    key(k, true);
    steps(1);
    key(k, false);
    steps(1);
  }
};

TEST(WheelBike, StartsWithTwoWheelCollidersSetFromTheSettings) {
  WheelBike b;
  ASSERT_TRUE(b.bike->wheels[0].collider && b.bike->wheels[1].collider);
  EXPECT_EQ(b.front().gameObject().name(), "FrontWheelWheelCollider");
  EXPECT_FALSE(b.bike->wheels[0].drive);
  EXPECT_TRUE(b.bike->wheels[1].drive);
  EXPECT_EQ(b.bike->wheels[0].maxSteer, 30.0f);
  EXPECT_EQ(b.bike->wheels[1].maxSteer, 0.0f);
  EXPECT_EQ(b.front().radius, 0.3f);
  EXPECT_EQ(b.front().suspensionDistance, 0.2f);
  EXPECT_EQ(b.front().suspensionSpring.spring, 35000.0f);
  EXPECT_EQ(b.front().sidewaysFriction.extremumSlip, 0.2f);
  EXPECT_EQ(b.front().forwardFriction.asymptoteSlip, 0.8f);
  EXPECT_FALSE(b.bike->NeutralGear);  // an automatic gearbox has no neutral
  b.steps(100);
  EXPECT_TRUE(b.front().isGrounded());
  EXPECT_TRUE(b.bike->grounded);
  EXPECT_NEAR(b.forwardSpeed(), 0.0f, 0.05f);  // stands still with the throttle shut
}

TEST(WheelBike, RevvingInNeutralHitsTheLimiterCutNotAClamp) {
  WheelBike b(false);
  ASSERT_TRUE(b.bike->NeutralGear);
  b.bike->accelFwd = 1.0f;
  // Each step is recorded, because the drop at the limiter would be missed by reading only the
  // end.
  std::vector<float> rpm;
  for (int i = 0; i < 200; ++i) {
    b.steps(1);
    rpm.push_back(b.bike->motorRPM);
  }
  EXPECT_LE(*std::max_element(rpm.begin(), rpm.end()), 5500.0f);
  // Each time the next value would pass 5500 it drops to exactly 5200, so it bounces there.
  ASSERT_NE(std::find(rpm.begin(), rpm.end(), 5200.0f), rpm.end());
  // A clamp would leave the engine at 5500; ending on 5200 shows the cut.
  EXPECT_EQ(rpm.back(), 5200.0f);
  EXPECT_NEAR(b.forwardSpeed(), 0.0f, 0.05f);  // in neutral the engine drives nothing
}

TEST(WheelBike, NegativeThrottleAtStandstillEngagesReverseAndBacksUp) {
  WheelBike b;
  b.bike->accelFwd = 1.0f;
  // A short burst puts the gearbox into gear 1, so that the change to 0 below is a real shift into
  // reverse.
  b.steps(3);
  ASSERT_EQ(b.bike->currentGear, 1);
  b.bike->accelFwd = 0.0f;
  b.steps(100);  // engine braking stops it; the up-shift delay runs out
  ASSERT_LT(b.bike->speed, 1.0f);
  b.bike->accelBack = -1.0f;
  b.steps(1);
  EXPECT_EQ(b.bike->currentGear, 0);
  b.steps(100);
  EXPECT_TRUE(b.bike->Backward);
  // accelBack is -1, yet the engine gets +1: in reverse the pedal's sign is turned round, and the
  // gear provides the direction.
  EXPECT_EQ(b.bike->accel, 1.0f);  // inverted while slower than 100
  EXPECT_LT(b.forwardSpeed(), -1.0f);
  EXPECT_LT(b.bike->speed, b.bike->bikeSetting.LimitBackwardSpeed);
}

struct LockCase {
  float speed;
  float angle;
};
class WheelBikeSteering : public ::testing::TestWithParam<LockCase> {};

// Above 30 the lock is 30 * 30 / speed: 60 gives 15 degrees and 120 gives 7.5. The rear wheel does
// not steer at any speed.
TEST_P(WheelBikeSteering, LockIsFullUpToSpeed30AndShrinksAbove) {
  WheelBike b;
  b.steps(50);
  b.bike->steerAmount = 1.0f;
  b.bike->steer = 1.0f;
  // The bike's speed reading is 2.7 times its velocity, so a case of 60 needs about 22.2 along z.
  b.body->setVelocity({0.0f, 0.0f, GetParam().speed / 2.7f});
  b.steps(1);
  EXPECT_NEAR(b.front().steerAngle, GetParam().angle, 0.3f);
  EXPECT_EQ(b.rear().steerAngle, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WheelBikeSteering,
                         ::testing::Values(LockCase{0.0f, 30.0f}, LockCase{15.0f, 30.0f}, LockCase{30.0f, 30.0f},
                                           LockCase{60.0f, 15.0f}, LockCase{120.0f, 7.5f}));

// Slip climbs towards 3 while brake and throttle are held, and the rear stiffness follows as its
// inverse. The bounds match: a slip of 2.5 gives 0.4, and 1.1 after release gives about 0.91.
TEST(WheelBike, BrakingWithThrottleSoftensTheRearTyreTowardsAThird) {
  WheelBike b(true, AIControl::simple);
  b.key(Key::UpArrow, true);
  b.key(Key::Space, true);
  b.steps(300);
  EXPECT_TRUE(b.bike->brake);
  EXPECT_GT(b.bike->slip, 2.5f);
  EXPECT_LE(b.bike->slip, 3.0f);
  EXPECT_LT(b.rear().forwardFriction.stiffness, 0.4f);
  EXPECT_NEAR(b.rear().sidewaysFriction.stiffness, b.rear().forwardFriction.stiffness, 1e-6f);
  EXPECT_EQ(b.front().forwardFriction.stiffness, 1.0f);  // the front keeps its grip
  EXPECT_EQ(b.rear().brakeTorque, 8000.0f);
  EXPECT_EQ(b.rear().motorTorque, 0.0f);
  // Let go of the brake: grip comes back.
  b.key(Key::Space, false);
  b.steps(200);
  EXPECT_LT(b.bike->slip, 1.1f);
  EXPECT_GT(b.rear().forwardFriction.stiffness, 0.9f);
}

TEST(WheelBike, BothWheelsInTheAirPushTheBikeDown) {
  WheelBike b(true, AIControl::touch, 20.0f);
  // The constructor has already run one step of falling, so only the change from here on is
  // compared.
  const float before = b.body->velocity().y;
  b.steps(10);
  EXPECT_FALSE(b.front().isGrounded());
  EXPECT_FALSE(b.rear().isGrounded());
  EXPECT_FALSE(b.bike->grounded);
  // In the air the centre of mass is raised and the angular drag lowered; both go back to the
  // ground values after landing.
  EXPECT_EQ(b.body->centerOfMass(), Vec3(0.0f, 0.2f, 0.0f));
  EXPECT_EQ(b.body->angularDrag(), 1.0f);
  // Gravity plus 10000 N on 300 kg, for ten steps.
  EXPECT_NEAR(b.body->velocity().y - before, -(9.81f + 10000.0f / 300.0f) * 0.2f, 0.1f);
  // Axles hang at full travel.
  EXPECT_NEAR(b.bike->wheels[0].axle->transform().localPosition().y, 0.3f - 0.2f, 1e-5f);
  b.steps(200);  // lands
  EXPECT_TRUE(b.bike->grounded);
  EXPECT_EQ(b.body->centerOfMass(), Vec3(0.0f, -0.6f, 0.0f));
  EXPECT_EQ(b.body->angularDrag(), 10.0f);
}

TEST(WheelBike, AutomaticGearboxShiftsUpUnderThrottleAndDownWhenSlowing) {
  WheelBike b;
  b.bike->accelFwd = 1.0f;
  int gear = 0, topGear = 0;
  bool downWhileAccelerating = false;
  float topRpm = 0.0f;
  for (int i = 0; i < 600; ++i) {
    b.steps(1);
    // Compared with the gear of the step before, so a single hunting down-shift in the 12 s run is
    // caught.
    if (b.bike->currentGear < gear) downWhileAccelerating = true;
    gear = b.bike->currentGear;
    topGear = std::max(topGear, gear);
    topRpm = std::max(topRpm, b.bike->motorRPM);
  }
  EXPECT_GE(topGear, 3);
  EXPECT_FALSE(downWhileAccelerating);
  EXPECT_LE(topRpm, 5500.0f);
  EXPECT_GT(b.forwardSpeed(), 8.0f);  // heavy default wheels (1000 kg) spin up slowly
  b.bike->accelFwd = 0.0f;
  b.bike->accelBack = -1.0f;  // both brakes
  // Stops as soon as the bike is slow, because holding this throttle at a standstill would engage
  // reverse and speed it up again.
  for (int i = 0; i < 600 && b.bike->speed > 1.0f; ++i) b.steps(1);
  EXPECT_LT(b.bike->speed, 1.0f);
  EXPECT_LE(b.bike->currentGear, 1);
}

// The manual sequence is reverse, neutral, 1, 2; shifts wait out the delay of the last one.
TEST(WheelBike, ManualGearboxWalksThroughNeutralToReverse) {
  WheelBike b(false, AIControl::simple);
  struct Step {
    Key key;
    int gear;
    bool neutral;
  };
  // Neutral and reverse both read as gear 0, and only NeutralGear tells them apart; hence each row
  // states both.
  const Step steps[] = {
      {Key::PageUp, 1, false},    // neutral -> 1
      {Key::PageUp, 2, false},    // 1 -> 2
      {Key::PageDown, 1, false},  // 2 -> 1
      {Key::PageDown, 0, true},   // 1 -> neutral
      {Key::PageDown, 0, false},  // neutral -> reverse
      {Key::PageDown, 0, false},  // nothing below reverse
      {Key::PageUp, 0, true},     // reverse -> neutral
  };
  for (const Step& s : steps) {
    // 60 steps are 1.2 s, longer than the delay of one second after an up-shift.
    b.steps(60);  // past any shift delay
    b.tap(s.key);
    EXPECT_EQ(b.bike->currentGear, s.gear) << engine::keyName(s.key);
    EXPECT_EQ(b.bike->NeutralGear, s.neutral) << engine::keyName(s.key);
  }
  // Within a second of an up-shift a second one is refused.
  b.steps(60);
  // From neutral the first tap gives gear 1. The second follows 0.04 s later and is refused;
  // without the delay it would give 2.
  b.tap(Key::PageUp);
  b.tap(Key::PageUp);
  EXPECT_EQ(b.bike->currentGear, 1);
}

}  // namespace
