/*
 * Checks the two-bone arm solver, first by direct calls to TwoBoneIk::solve and then through the
 * IkArm component, which does its work when the world runs a frame. The fixture builds a shoulder,
 * elbow and hand as a parent chain, and the tests read their world positions back after solving.
 * What must hold throughout is that the bones turn but do not stretch. Solve's result tells
 * whether the chain could be used, not whether the hand got to the goal.
 */
#include "platform/tween/IkArm.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// A right arm held straight out along +x: upper arm 0.3, forearm 0.25.
class IkTest : public testing::Test {
 protected:
  // The objects exist by now, as member initialisers run before this body. Each position is local
  // to its parent, which puts the elbow at x = 0.5 and the hand at x = 0.75 in the world. The hand
  // can be between 0.05 (0.3 - 0.25) and 0.55 (0.3 + 0.25) from the shoulder.
  IkTest() {
    shoulder.transform().setLocalPosition(Vec3(0.2f, 1.5f, 0));
    elbow.transform().setLocalPosition(Vec3(0.3f, 0, 0));
    hand.transform().setLocalPosition(Vec3(0.25f, 0, 0));
  }
  // These read world positions anew on each call, so they show the arm as the last solve or frame
  // left it.
  Vec3 a() const { return shoulder.transform().position(); }
  Vec3 b() const { return elbow.transform().position(); }
  Vec3 c() const { return hand.transform().position(); }
  void expectBoneLengthsKept() const {
    EXPECT_NEAR(glm::length(b() - a()), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::length(c() - b()), 0.25f, 1e-4f);
  }
  // The elbow's offset from the shoulder-to-hand line.
  Vec3 elbowOffset() const {
    // Taking away the part of the upper arm that lies along the line leaves the sideways bend,
    // which is zero for a straight arm. The hand must not be at the shoulder, or normalize would
    // divide by zero.
    const Vec3 axis = glm::normalize(c() - a());
    const Vec3 v = b() - a();
    return v - axis * glm::dot(v, axis);
  }

  TestWorld world;
  GameObject& shoulder = world.createObject("Shoulder");
  GameObject& elbow = world.createObject("Elbow", &shoulder.transform());
  GameObject& hand = world.createObject("Hand", &elbow.transform());
};

struct ReachCase {
  const char* name;
  Vec3 goal;
  Vec3 hint;
};

// IkTest already has testing::Test as its base, so just the parameter interface is added.
class IkReachTest : public IkTest, public testing::WithParamInterface<ReachCase> {};

TEST_P(IkReachTest, TheHandLandsOnAReachableGoalWithTheElbowTowardsTheHint) {
  const ReachCase& rc = GetParam();
  IkGoal goal;
  goal.position = rc.goal;
  goal.rotation = quatFromEuler(Vec3(-20, 35, 10));
  goal.hint = rc.hint;
  ASSERT_TRUE(TwoBoneIk::solve(shoulder.transform(), elbow.transform(), hand.transform(), goal));
  EXPECT_LT(glm::length(c() - rc.goal), 1e-3f);
  EXPECT_EQ(a(), Vec3(0.2f, 1.5f, 0));
  expectBoneLengthsKept();
  const Vec3 towardsHint = rc.hint - a();
  // The offset is square to the shoulder-to-hand line, so the part of the hint along that line
  // does not count; a positive product means the elbow bends to the hint's side.
  EXPECT_GT(glm::dot(elbowOffset(), towardsHint), 0.0f);
  EXPECT_GT(glm::length(elbowOffset()), 0.05f);  // really bent, not straight
  // The absolute value accepts a quaternion and its negative, which are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(hand.transform().rotation(), goal.rotation)), 1.0f, 1e-5f);
}

// The first two cases share a goal, so the hint alone decides which way the elbow goes.
// NearlyFolded is about 0.078 from the shoulder, close to the shortest reach of 0.05.
INSTANTIATE_TEST_SUITE_P(Goals, IkReachTest,
                         testing::Values(ReachCase{"ElbowDown", Vec3(0.55f, 1.45f, 0.25f), Vec3(0.35f, 0.9f, 0)},
                                         ReachCase{"ElbowUp", Vec3(0.55f, 1.45f, 0.25f), Vec3(0.35f, 2.2f, 0)},
                                         ReachCase{"ElbowBack", Vec3(0.3f, 1.2f, 0.3f), Vec3(0.3f, 1.3f, -1.0f)},
                                         ReachCase{"NearlyFolded", Vec3(0.25f, 1.5f, 0.06f), Vec3(0.2f, 1.0f, 0)}),
                         [](const testing::TestParamInfo<ReachCase>& i) { return std::string(i.param.name); });

TEST_F(IkTest, AnUnreachableGoalGivesAStraightArmPointingAtIt) {
  // Start bent, so straightening is real work.
  elbow.transform().setLocalEulerAngles(Vec3(0, 60, 0));
  IkGoal goal;
  goal.position = Vec3(2.0f, 2.5f, 1.0f);
  goal.hint = Vec3(0.3f, 0.0f, 0);
  goal.rotationWeight = 0.0f;
  ASSERT_TRUE(TwoBoneIk::solve(shoulder.transform(), elbow.transform(), hand.transform(), goal));
  // The goal is about 2.29 away and the arm is 0.55 long, so the elbow should be 0.3 and the hand
  // 0.55 along this direction.
  const Vec3 dir = glm::normalize(goal.position - a());
  EXPECT_LT(glm::length(b() - (a() + dir * 0.3f)), 1e-4f);
  EXPECT_LT(glm::length(c() - (a() + dir * 0.55f)), 1e-4f);
}

TEST_F(IkTest, ZeroWeightsLeaveThePoseAlone) {
  elbow.transform().setLocalEulerAngles(Vec3(10, 40, 0));
  hand.transform().setLocalEulerAngles(Vec3(0, 0, 15));
  // Local rotations are compared exactly below: with zero weights a solve may not leave even a
  // rounding error behind.
  const std::array<Quat, 3> before{shoulder.transform().localRotation(), elbow.transform().localRotation(),
                                   hand.transform().localRotation()};
  IkGoal goal;
  goal.position = Vec3(0.4f, 1.2f, 0.2f);
  goal.rotation = quatFromEuler(Vec3(0, 90, 0));
  goal.hint = Vec3(0, 3, 0);
  goal.positionWeight = goal.rotationWeight = goal.hintWeight = 0.0f;
  ASSERT_TRUE(TwoBoneIk::solve(shoulder.transform(), elbow.transform(), hand.transform(), goal));
  EXPECT_EQ(shoulder.transform().localRotation(), before[0]);
  EXPECT_EQ(elbow.transform().localRotation(), before[1]);
  EXPECT_EQ(hand.transform().localRotation(), before[2]);
}

TEST_F(IkTest, AChainThatIsNotAHierarchyOrAGoalAtTheShoulderIsHarmless) {
  GameObject& loose = world.createObject("Loose");
  IkGoal goal;
  goal.position = Vec3(0.4f, 1.2f, 0.2f);
  // The loose object is not a child of the shoulder, so solve must refuse and leave its rotation
  // at identity.
  EXPECT_FALSE(TwoBoneIk::solve(shoulder.transform(), loose.transform(), hand.transform(), goal));
  EXPECT_EQ(loose.transform().localRotation(), Quat(1, 0, 0, 0));

  // Goal and hint both lie on the shoulder, so neither gives a direction, and normalising a zero
  // vector would spread NaN through the pose. The hand cannot get nearer than 0.05, so its place
  // is not checked.
  goal.position = a();
  goal.hint = a();
  ASSERT_TRUE(TwoBoneIk::solve(shoulder.transform(), elbow.transform(), hand.transform(), goal));
  EXPECT_FALSE(glm::any(glm::isnan(c())));
  expectBoneLengthsKept();
}

TEST_F(IkTest, TheArmComponentFollowsAMovingGripAfterTheFrame) {
  // The grip sits on a handlebar that turns; the arm follows it frame by frame.
  GameObject& bar = world.createObject("Bar");
  bar.transform().setLocalPosition(Vec3(0.3f, 1.3f, 0.3f));
  GameObject& grip = world.createObject("Grip", &bar.transform());
  grip.transform().setLocalPosition(Vec3(0.2f, 0, 0));
  GameObject& hint = world.createObject("Hint");
  hint.transform().setLocalPosition(Vec3(0.5f, 0.8f, 0));
  IkArm& arm = shoulder.addComponent<IkArm>();
  arm.setChain(shoulder, elbow, hand);
  arm.setGoalObject(&grip);
  arm.setHintObject(&hint);
  for (int frame = 0; frame < 20; ++frame) {
    // The bar turns by up to 28.5 degrees, which keeps the grip within 0.55 of the shoulder, so
    // the hand can reach it in each of the 20 frames.
    bar.transform().setLocalEulerAngles(Vec3(0, -1.5f * static_cast<float>(frame), 0));
    world.frames(1);
    ASSERT_LT(glm::length(c() - grip.transform().position()), 1e-3f) << "frame " << frame;
    ASSERT_NEAR(std::abs(glm::dot(hand.transform().rotation(), grip.transform().rotation())), 1.0f, 1e-5f);
  }
  expectBoneLengthsKept();
}

TEST_F(IkTest, APartialWeightBlendsAgainstThePoseInsteadOfCreepingEachFrame) {
  IkArm& arm = shoulder.addComponent<IkArm>();
  arm.setChain(shoulder, elbow, hand);
  arm.setGoal(Vec3(0.5f, 1.3f, 0.2f), Quat(1, 0, 0, 0));
  arm.setHint(Vec3(0.4f, 0.5f, 0));
  arm.setWeights(0.5f, 0.0f, 1.0f);
  world.frames(1);
  // At half weight the hand stops short of the goal. If each frame blended from the last result,
  // the gap would keep shrinking and ten more frames would bring the hand almost onto the goal.
  const Vec3 first = c();
  EXPECT_GT(glm::length(first - Vec3(0.5f, 1.3f, 0.2f)), 0.05f);
  world.frames(10);
  EXPECT_LT(glm::length(c() - first), 1e-5f);

  // A pose written by something else in the frame becomes the new starting point.
  hand.transform().setLocalEulerAngles(Vec3(0, 0, 30));
  arm.setWeights(0.0f, 0.0f, 0.0f);
  world.frames(3);
  // With all weights at zero the arm must keep the 30 degrees just written, and not put back a
  // pose it remembers from earlier frames.
  EXPECT_NEAR(hand.transform().localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(IkTest, TheArmStopsQuietlyWhenABoneIsDestroyed) {
  // The component sits on the shoulder, outside the chain it is given below, so it lives on and is
  // still updated after that chain loses its elbow.
  IkArm& arm = shoulder.addComponent<IkArm>();
  GameObject& otherRoot = world.createObject("OtherRoot");
  GameObject& otherElbow = world.createObject("OtherElbow", &otherRoot.transform());
  otherElbow.transform().setLocalPosition(Vec3(0.3f, 0, 0));
  GameObject& otherHand = world.createObject("OtherHand", &otherElbow.transform());
  otherHand.transform().setLocalPosition(Vec3(0.3f, 0, 0));
  arm.setChain(otherRoot, otherElbow, otherHand);
  arm.setGoal(Vec3(0.3f, 0.3f, 0), Quat(1, 0, 0, 0));
  // Lets the arm solve with a whole chain first, so that it has already worked on the elbow when
  // that is destroyed.
  world.frames(2);
  world.destroy(otherElbow);
  world.frames(5);
  EXPECT_EQ(otherRoot.transform().childCount(), 0);
}

}  // namespace
}  // namespace engine
