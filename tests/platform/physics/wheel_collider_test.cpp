#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/TestWorld.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Vec3;
using engine::WheelCollider;

constexpr double kStep = 0.02;
constexpr float kRadius = 0.4f;
constexpr float kTravel = 0.3f;
// Wheel mounts at the body's origin height: resting at the target position (0.5), the
// origin stands a radius plus half the travel above the ground.
constexpr float kRestHeight = kRadius + 0.5f * kTravel;

// A 1000 kg box on four wheels over a flat ground whose top is y = 0.
struct Car {
  testing_support::TestWorld world;
  PhysicsWorld& physics = world.addSubsystem<PhysicsWorld>();
  GameObject* body = nullptr;
  Rigidbody* rb = nullptr;
  std::array<WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

  explicit Car(float height = kRestHeight + 0.1f, float spring = 35000.0f) {
    GameObject& ground = world.createObject("Ground");
    ground.addComponent<Collider>().setBox({400.0f, 2.0f, 400.0f}, {0.0f, -1.0f, 0.0f});
    body = &world.createObject("Car");
    body->transform().setPosition({0.0f, height, 0.0f});
    rb = &body->addComponent<Rigidbody>();
    rb->setMass(1000.0f);
    // Above the wheels' reach, so only the wheels hold it up.
    body->addComponent<Collider>().setBox({1.6f, 0.4f, 3.6f}, {0.0f, 0.5f, 0.0f});
    const std::array<Vec3, 4> mounts = {Vec3(-0.8f, 0, 1.3f), Vec3(0.8f, 0, 1.3f), Vec3(-0.8f, 0, -1.3f),
                                        Vec3(0.8f, 0, -1.3f)};
    for (std::size_t i = 0; i < 4; ++i) {
      GameObject& w = world.createObject("Wheel", &body->transform());
      w.transform().setLocalPosition(mounts[i]);
      WheelCollider& wc = w.addComponent<WheelCollider>();
      wc.radius = kRadius;
      wc.suspensionDistance = kTravel;
      wc.suspensionSpring.spring = spring;
      wc.suspensionSpring.damper = 4000.0f;
      wheels[i] = &wc;
    }
  }
  void steps(int n) { world.frames(n, kStep); }
  float height() const { return body->transform().position().y; }
  void rear(float motor, float brake) {
    for (std::size_t i = 2; i < 4; ++i) {
      wheels[i]->motorTorque = motor;
      wheels[i]->brakeTorque = brake;
    }
  }
};

class WheelColliderRest : public ::testing::TestWithParam<float> {};

TEST_P(WheelColliderRest, BodyOnFourWheelsSettlesAtTheSpringsRestHeightWithoutBouncing) {
  Car car(kRestHeight + 0.1f, GetParam());
  car.steps(150);
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 50; ++i) {
    car.steps(1);
    lowest = std::min(lowest, car.height());
    highest = std::max(highest, car.height());
  }
  EXPECT_NEAR(car.height(), kRestHeight, 0.01f);
  EXPECT_LT(highest - lowest, 0.002f);
  EXPECT_NEAR(car.rb->velocity().y, 0.0f, 0.02f);
  for (const WheelCollider* w : car.wheels) {
    EXPECT_TRUE(w->isGrounded());
    EXPECT_NEAR(w->compression(), 0.5f * kTravel, 0.01f);
    engine::WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_EQ(&hit.collider->gameObject(), car.world.findObject("Ground"));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 4.0f, 50.0f);  // a quarter of the weight each
  }
}

// Softer or stiffer, the suspension rests at its target position under the car's weight.
INSTANTIATE_TEST_SUITE_P(Springs, WheelColliderRest, ::testing::Values(15000.0f, 35000.0f, 90000.0f));

TEST(WheelCollider, DroppedFromAHeightLandsAndSettles) {
  Car car(2.0f);
  car.steps(250);
  EXPECT_NEAR(car.height(), kRestHeight, 0.01f);
  EXPECT_NEAR(car.rb->velocity().y, 0.0f, 0.02f);
}

TEST(WheelCollider, MotorTorqueAcceleratesAndTheBrakeStops) {
  Car car(kRestHeight);
  car.steps(50);
  car.rear(600.0f, 0.0f);
  car.steps(100);  // 2 s
  const float speed = car.rb->velocity().z;
  EXPECT_GT(speed, 2.0f);
  EXPECT_GT(car.body->transform().position().z, 1.0f);
  EXPECT_NEAR(car.rb->velocity().x, 0.0f, 0.05f);
  // Rolling without much slip: the rear tread runs close to the ground speed.
  const float tread = car.wheels[2]->rpm() * 2.0f * 3.14159265f / 60.0f * kRadius;
  EXPECT_GT(tread, speed);
  EXPECT_LT(tread, speed * 1.3f);
  engine::WheelHit hit;
  ASSERT_TRUE(car.wheels[2]->getGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0.0f);  // driving: the tyre runs ahead of the ground

  car.rear(0.0f, 4000.0f);
  for (std::size_t i = 0; i < 2; ++i) car.wheels[i]->brakeTorque = 4000.0f;
  car.steps(150);
  EXPECT_NEAR(car.rb->velocity().z, 0.0f, 0.02f);
  EXPECT_NEAR(car.wheels[2]->rpm(), 0.0f, 0.01f);
  const float stoppedAt = car.body->transform().position().z;
  car.steps(50);
  EXPECT_NEAR(car.body->transform().position().z, stoppedAt, 0.01f);  // held, no creep
}

TEST(WheelCollider, ReverseTorqueBacksUp) {
  Car car(kRestHeight);
  car.steps(30);
  car.rear(-600.0f, 0.0f);
  car.steps(100);
  EXPECT_LT(car.rb->velocity().z, -2.0f);
  EXPECT_LT(car.wheels[3]->rpm(), 0.0f);
}

TEST(WheelCollider, SteeredFrontWheelsTurnTheCar) {
  Car car(kRestHeight);
  car.steps(30);
  car.rear(500.0f, 0.0f);
  car.steps(50);
  car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = 20.0f;
  car.steps(100);
  const Vec3 heading = car.body->transform().forward();
  EXPECT_GT(heading.x, 0.3f);  // turned right, towards +x
  EXPECT_GT(car.rb->velocity().x, 0.5f);
}

// How far a car sliding sideways at 6 m/s slows in 0.3 s: the grip follows the sideways
// curve's value and stiffness, so a slippery tyre barely slows it.
struct SlideCase {
  const char* name;
  float stiffness;
  float minSlowing;
  float maxSlowing;
};
void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.name; }
class WheelColliderSlide : public ::testing::TestWithParam<SlideCase> {};

TEST_P(WheelColliderSlide, SidewaysSlipGripsPerCurve) {
  const SlideCase& c = GetParam();
  Car car(kRestHeight);
  for (WheelCollider* w : car.wheels) w->sidewaysFriction.stiffness = c.stiffness;
  car.steps(30);
  car.rb->setVelocity({6.0f, 0.0f, 0.0f});
  car.steps(1);
  engine::WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->getGroundHit(hit));
  EXPECT_GT(hit.sidewaysSlip, 0.5f);  // sliding to the right, well past the extremum
  car.steps(15);
  const float slowing = 6.0f - car.rb->velocity().x;
  // At most the tyre's grip: curve value x stiffness x g for 0.3 s.
  EXPECT_GE(slowing, c.minSlowing);
  EXPECT_LE(slowing, c.maxSlowing);
  car.steps(400);
  EXPECT_NEAR(car.rb->velocity().x, 0.0f, 0.02f);  // in the end it grips and stops
}

INSTANTIATE_TEST_SUITE_P(Stiffness, WheelColliderSlide,
                         ::testing::Values(SlideCase{"grippy", 1.0f, 1.8f, 3.0f},
                                           SlideCase{"slippery", 0.2f, 0.35f, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelCollider, FrictionCurveRisesToTheExtremumAndFallsToTheAsymptote) {
  const engine::WheelFrictionCurve curve{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  struct Point {
    float slip, value;
  };
  for (const Point p : {Point{0.0f, 0.0f}, Point{0.2f, 1.0f}, Point{-0.2f, 1.0f}, Point{0.5f, 0.75f},
                        Point{3.0f, 0.75f}})
    EXPECT_NEAR(curve.evaluate(p.slip), p.value, 1e-5f) << p.slip;
  float previous = 0.0f;
  for (float s = 0.01f; s < 0.2f; s += 0.01f) {
    EXPECT_GT(curve.evaluate(s), previous);
    previous = curve.evaluate(s);
  }
  previous = 1.0f;
  for (float s = 0.21f; s < 0.5f; s += 0.01f) {
    EXPECT_LT(curve.evaluate(s), previous);
    previous = curve.evaluate(s);
  }
}

TEST(WheelCollider, WheelInTheAirIsNotGroundedAndSpinsFreely) {
  Car car(5.0f);
  car.rb->setUseGravity(false);
  // The body's own collider right under the wheels is no ground for them.
  car.body->getComponent<Collider>()->setBox({1.6f, 0.4f, 3.6f}, {0.0f, -0.4f, 0.0f});
  car.rear(100.0f, 0.0f);
  car.steps(20);
  for (const WheelCollider* w : car.wheels) {
    EXPECT_FALSE(w->isGrounded());
    engine::WheelHit hit;
    EXPECT_FALSE(w->getGroundHit(hit));
    EXPECT_EQ(w->compression(), 0.0f);
  }
  EXPECT_GT(car.wheels[2]->rpm(), 10.0f);
  EXPECT_EQ(car.wheels[0]->rpm(), 0.0f);
  EXPECT_NEAR(glm::length(car.rb->velocity()), 0.0f, 1e-4f);  // spinning in the air pushes nothing
  Vec3 p;
  engine::Quat r;
  car.wheels[0]->getWorldPose(p, r);
  EXPECT_NEAR(p.y, 5.0f - kTravel, 1e-4f);  // hanging at full travel
}

// A wheel of radius 0 or a disabled one holds nothing up: the car drops onto its own box.
class WheelColliderInert : public ::testing::TestWithParam<bool> {};

TEST_P(WheelColliderInert, DoesNothing) {
  Car car(kRestHeight);
  for (WheelCollider* w : car.wheels) {
    if (GetParam()) {
      w->radius = 0.0f;
    } else {
      w->setEnabled(false);
    }
    w->motorTorque = 500.0f;
  }
  car.steps(100);
  EXPECT_NEAR(car.height(), -0.3f, 0.02f);  // the box's bottom (0.3 below the origin) on the ground
  for (const WheelCollider* w : car.wheels) EXPECT_FALSE(w->isGrounded());
  EXPECT_NEAR(car.rb->velocity().z, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WheelColliderInert, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "RadiusZero" : "Disabled"); });

}  // namespace
