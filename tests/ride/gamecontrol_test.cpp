/*
 * Steps a whole ride and checks how the control flags turn into steering, speed, lean, boost and
 * the stopped state. Tests write the static flags of Gamecontrol as buttons would, run a number of
 * 0.02 s steps and read the bike back. The flags are static, so several tests release them at the
 * end.
 */
#include <gtest/gtest.h>

#include "support/RideFixture.h"

using testing_support::RideFixture;

namespace {

struct GamecontrolTest : ::testing::Test, RideFixture {
  GamecontrolTest() { steps(2); }  // start, then the released first step
};

}  // namespace

// The fixture's two steps have already taken the ride past its intro, so the bike is free to move
// here.
TEST_F(GamecontrolTest, TheFirstRideOfARunHasAnIntroThatTheNextFrameEnds) {
  EXPECT_FALSE(Gamecontrol::Intronow);
  EXPECT_EQ(bike().gameObject().name(), "Player");
  EXPECT_EQ(bike().gameObject().getComponent<AIcontrol>(), nullptr);
  const float z = bike().transform().position().z;
  steps(10);
  EXPECT_GT(bike().transform().position().z, z + 1.0f);
}

// Twenty steps from 0 to -1 make 0.05 a step, so after 19 the value is about -0.95. It then stays
// at -1 while the button is held.
TEST_F(GamecontrolTest, ButtonSteeringRampsInTwentyStepsAndReturnsWithoutOvershoot) {
  Gamecontrol::Leftlean = true;
  steps(19);
  EXPECT_GT(Gamecontrol::Steerinput, -1.0f);
  steps(1);
  EXPECT_NEAR(Gamecontrol::Steerinput, -1.0f, 1e-5f);
  steps(5);
  EXPECT_NEAR(Gamecontrol::Steerinput, -1.0f, 1e-5f);
  Gamecontrol::Leftlean = false;
  for (int i = 0; i < 20; ++i) {
    steps(1);
    // Checked after each step, since a return that swung past 0 and came back would not show in
    // the final value.
    ASSERT_LE(Gamecontrol::Steerinput, 0.0f);
  }
  EXPECT_EQ(Gamecontrol::Steerinput, 0.0f);
}

TEST_F(GamecontrolTest, TiltSteersSixTimesTheSidewaysAccelerationAndIgnoresTheButtons) {
  UIcontrol::IsTilt = true;
  Gamecontrol::Rightlean = true;
  // Six times the tilt, clamped to -1 and 1: 0.1 gives 0.6, while 0.2 would give 1.2 and is cut to
  // 1. The right button stays down throughout, and the last pair still reads 0.
  const std::pair<float, float> cases[] = {{0.1f, 0.6f}, {0.2f, 1.0f}, {-0.05f, -0.3f}, {-0.5f, -1.0f}, {0.0f, 0.0f}};
  for (auto [tilt, steer] : cases) {
    world.input().setAcceleration({tilt, 0.0f, -1.0f});
    steps(1);
    EXPECT_NEAR(Gamecontrol::Steerinput, steer, 1e-5f) << tilt;
  }
}

TEST_F(GamecontrolTest, SpeedDecaysToTheInitialSpeedAndBrakingStopsAtFive) {
  bike().speed = 50.0f;
  // From 50 to 10 takes 5 s at this rate, so the sixth second shows that the speed holds there.
  // One step is worth 0.16, which the tolerance of 0.2 covers.
  steps(300);  // 6 s at 8 per second
  EXPECT_NEAR(bike().speed, 10.0f, 0.2f);
  steps(100);
  EXPECT_NEAR(bike().speed, 10.0f, 0.2f);
  Gamecontrol::Deaccel = true;
  steps(200);
  EXPECT_EQ(bike().speed, 5.0f);
  Gamecontrol::Deaccel = false;
}

TEST_F(GamecontrolTest, LaneLimitHoldsTheBikeAndStraightensTheChassis) {
  bike().speed = 30.0f;
  Gamecontrol::Accel = true;
  Gamecontrol::Rightlean = true;
  steps(140);
  EXPECT_EQ(bike().transform().position().x, 5.0f);
  EXPECT_TRUE(bike().Reachedboundarieds);
  steps(100);
  const float roll = engine::eulerFromQuat(bike().Chasisobj->transform().rotation()).z;
  // The angle is read in the range 0 to 360, so a hair to one side of upright comes out just under
  // 360. By the same rule the left lean below, between 300 and 357, is 3 to 60 degrees.
  EXPECT_TRUE(roll < 0.5f || roll > 359.5f) << roll;
  // Leaving the limit leans again.
  Gamecontrol::Rightlean = false;
  Gamecontrol::Leftlean = true;
  steps(40);
  EXPECT_FALSE(bike().Reachedboundarieds);
  const float leanLeft = engine::eulerFromQuat(bike().Chasisobj->transform().rotation()).z;
  EXPECT_GT(leanLeft, 300.0f);
  EXPECT_LT(leanLeft, 357.0f);
}

TEST_F(GamecontrolTest, BoosterHoldsTwentyAboveTheStartWithinTheCap) {
  struct Case {
    float start;
    float held;
  };
  // 45 is held at 45 + 20 = 65. 20 would give only 40 and is held at 50 instead.
  for (Case c : {Case{45.0f, 65.0f}, Case{20.0f, 50.0f}}) {
    bike().speed = c.start;
    bike().Boostercount = 100.0f;
    // Cleared so that the next step begins a new boost and takes its start speed afresh.
    bike().IsBooster = false;
    Gamecontrol::Boosterclicked = true;
    steps(10);
    // Held from the speed of the boost's first step, after that step's decay.
    EXPECT_NEAR(bike().speed, c.held, 0.2f) << c.start;
    // Read after the step, less what the road's friction took during it.
    EXPECT_NEAR(bike()._Bikerigidbody->velocity().z, bike().speed - 8.0f * 0.02f, 0.1f) << c.start;
    Gamecontrol::Boosterclicked = false;
    steps(1);
    EXPECT_FALSE(bike().IsBooster);
  }
}

TEST_F(GamecontrolTest, AChargeOf30LastsThreeSecondsAndTheHeldButtonLiftsTheCap) {
  bike().speed = 40.0f;
  bike().Boostercount = 30.0f;
  Gamecontrol::Boosterclicked = true;
  steps(149);
  EXPECT_TRUE(bike().IsBooster);
  steps(3);  // 150 steps of 0.2, give or take the rounding of the last one
  EXPECT_FALSE(bike().IsBooster);
  // The charge is used up but the button is still down, and that is what lets the speed pass 80.
  // One step after its release the speed is cut to 50.
  Gamecontrol::Accel = true;
  steps(300);
  EXPECT_GT(bike().speed, 80.0f);
  Gamecontrol::Boosterclicked = false;
  steps(1);
  EXPECT_EQ(bike().speed, 50.0f);
  Gamecontrol::Accel = false;
}

TEST_F(GamecontrolTest, AnAirborneBikeNeverFliesSlowerThanSixty) {
  bike().speed = 20.0f;
  bike().IsInAir = true;
  steps(2);
  EXPECT_GE(bike().speed, 60.0f);
  bike().IsInAir = false;
}

TEST_F(GamecontrolTest, StopFreezesTheBikeAndResumeReleasesItWithAShield) {
  bike().speed = 30.0f;
  bike().Stopgamenow();
  EXPECT_TRUE(Gamecontrol::Gamestopnow);
  EXPECT_TRUE(bike()._Bikerigidbody->isKinematic());
  const engine::Vec3 at = bike().transform().position();
  steps(50);
  EXPECT_EQ(bike().transform().position(), at);
  Gamecontrol::Accel = true;
  bike().Resumegamenow();
  EXPECT_FALSE(Gamecontrol::Accel);
  EXPECT_TRUE(bike().Dontcrashnow);
  EXPECT_TRUE(bike().Shieldobj->activeSelf());
  // The shield lasts 3 s: 149 steps are 2.98 s, and two more make 3.02 s.
  steps(149);
  EXPECT_TRUE(bike().Dontcrashnow);
  steps(2);
  EXPECT_FALSE(bike().Dontcrashnow);
  EXPECT_GT(bike().transform().position().z, at.z + 10.0f);
}

// Intronow is static and stays false over the scene load, so the second ride has no intro to wait
// out. The bike is looked up through Gamecontrol::Obj after the load, because the one of the first
// scene is gone by then.
TEST(GamecontrolRun, TheSecondRideOfARunMovesFromItsFirstStep) {
  RideFixture first;
  first.steps(3);
  ASSERT_FALSE(Gamecontrol::Intronow);
  first.world.loadScene("Ingame");
  first.steps(1);  // the load happens at the end of this frame
  const float z = Gamecontrol::Obj->transform().position().z;
  first.steps(1);
  EXPECT_GT(Gamecontrol::Obj->transform().position().z, z);
}
