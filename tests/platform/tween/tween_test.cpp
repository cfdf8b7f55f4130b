/*
 * Checks tweens by their effect: a test starts them on objects in a test world, steps it by whole
 * frames and reads the Transform back. Durations are picked so that legs and delays end on a
 * frame, which lets a test stop one frame short of an end. Midway values lie on a straight line
 * from start to end unless an ease is set. Callbacks capture locals by reference, so the frames
 * that may fire them run inside the test body.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// 60 frames a second: 30 frames are half a second.
class TweenTest : public testing::Test {
 protected:
  // Declared first because box and t are initialised from it, and members are built in the order
  // they stand.
  TestWorld world;
  GameObject& box = world.createObject("Box");
  Transform& t = box.transform();
};

TEST_F(TweenTest, MoveToLandsExactlyOnTheTargetAtTheEnd) {
  bool done = false;
  Tween::moveTo(box, Vec3(3, 0, -6), 0.5f).onComplete([&] { done = true; });
  world.frames(15);
  EXPECT_NEAR(t.localPosition().x, 1.5f, 1e-4f);
  EXPECT_NEAR(t.localPosition().z, -3.0f, 1e-4f);
  // Frame 29 of 30 puts x at 2.9, so neither the callback nor the target may come a frame early.
  world.frames(14);
  EXPECT_FALSE(done);
  EXPECT_LT(t.localPosition().x, 3.0f);
  world.frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.localPosition(), Vec3(3, 0, -6));
  EXPECT_EQ(Tween::countOn(box), 0);
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheStartPoseIsTakenWhenItEnds) {
  // The delay takes 15 frames and the move 30. With the start read after the delay, halfway is 4 +
  // (10 - 4) / 2 = 7; a start read at creation would give 5.
  Tween::moveTo(box, Vec3(10, 0, 0), 0.5f).delay(0.25f);
  world.frames(10);
  t.setLocalPosition(Vec3(4, 0, 0));  // moved by game code while the tween waits
  world.frames(5);
  EXPECT_EQ(t.localPosition(), Vec3(4, 0, 0));
  world.frames(15);
  EXPECT_NEAR(t.localPosition().x, 7.0f, 1e-4f);
  world.frames(15);
  EXPECT_EQ(t.localPosition(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, FromJumpsAtOnceAndComesBackToWhereTheObjectWas) {
  t.setLocalPosition(Vec3(5, 20, 1));
  // The Vec2 form sets x and y and keeps z at 1. The delay lasts 6 frames, so frame 5 still shows
  // the height jumped to, and the spring curve has to land exactly on frame 6 + 24 = 30.
  Tween::moveFrom(box, Vec2(5, 1000), 0.4f).ease(Ease::Spring).delay(0.1f);
  EXPECT_EQ(t.localPosition(), Vec3(5, 1000, 1));  // before any frame
  world.frames(5);
  EXPECT_EQ(t.localPosition().y, 1000.0f);
  world.frames(25);
  EXPECT_EQ(t.localPosition(), Vec3(5, 20, 1));

  // Scaling a close button up from nothing in x and y leaves its depth alone.
  t.setLocalScale(Vec3(2, 2, 7));
  Tween::scaleFrom(box, Vec2(0, 0), 0.5f);
  EXPECT_EQ(t.localScale(), Vec3(0, 0, 7));
  world.frames(30);
  EXPECT_EQ(t.localScale(), Vec3(2, 2, 7));
}

TEST_F(TweenTest, PingPongScaleByReturnsToItsStartAfterTwoLegs) {
  t.setLocalScale(Vec3(1, 2, 1));
  // The factor multiplies each axis, so y goes from 2 to 2.6. Halfway back QuadIn gives 0.25,
  // hence x = 1.075; a curve eased afresh from the far end would give 1.3 - 0.075 = 1.225.
  Tween pulse = Tween::scaleBy(box, Vec2(1.3f, 1.3f), 0.3f).ease(Ease::QuadIn).loop(LoopType::PingPong);
  world.frames(18);
  EXPECT_NEAR(t.localScale().x, 1.3f, 1e-5f);
  EXPECT_NEAR(t.localScale().y, 2.6f, 1e-5f);
  world.frames(9);  // halfway back, on the same curve as the way out
  EXPECT_NEAR(t.localScale().x, 1.0f + 0.3f * 0.25f, 1e-4f);
  world.frames(9);
  EXPECT_NEAR(t.localScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(t.localScale().y, 2.0f, 1e-5f);
  EXPECT_EQ(t.localScale().z, 1.0f);
  world.frames(600);
  EXPECT_TRUE(pulse.running());
}

// The move runs from 0 to 1, so an even number of ping-pong legs ends at 0 and an odd number at 1.
// LoopType::None ignores its count of 5 and finishes after one leg.
struct LoopCase {
  LoopType type;
  int loops;
  int legsToFinish;
  float finalX;
};

class TweenLoopTest : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, FinishesAfterItsLegsAtTheRightEnd) {
  const LoopCase& c = GetParam();
  int completions = 0;
  Tween::moveTo(box, Vec3(1, 0, 0), 0.1f).loop(c.type, c.loops).onComplete([&] { ++completions; });
  // One leg is 6 frames: for three legs, 17 pass without completion and the 18th brings it.
  world.frames(6 * c.legsToFinish - 1);
  EXPECT_EQ(completions, 0);
  world.frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.localPosition().x, c.finalX);
  world.frames(30);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, TweenLoopTest,
                         testing::Values(LoopCase{LoopType::None, 5, 1, 1.0f}, LoopCase{LoopType::Loop, 3, 3, 1.0f},
                                         LoopCase{LoopType::PingPong, 2, 2, 0.0f},
                                         LoopCase{LoopType::PingPong, 3, 3, 1.0f}));

TEST_F(TweenTest, ARestartingLoopJumpsBackToTheStart) {
  // The second leg starts at 0 again, so its middle is 2 * 0.5 = 1; legs that added up would reach
  // 3.
  Tween::moveBy(box, Vec3(0, 0, 2), 0.1f).loop(LoopType::Loop, -1);
  world.frames(9);  // one and a half legs
  EXPECT_NEAR(t.localPosition().z, 1.0f, 1e-4f);
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroAndUnscaledOnesRunOn) {
  GameObject& fader = world.createObject("Fader");
  Tween::moveTo(box, Vec3(1, 0, 0), 0.5f);
  Tween::moveTo(fader, Vec3(1, 0, 0), 0.5f).unscaledTime();
  // Set after both tweens exist, so the scale has to be followed as frames pass, not fixed when a
  // tween is made.
  world.clock().setTimeScale(0.0f);
  world.frames(15);
  EXPECT_EQ(t.localPosition().x, 0.0f);
  EXPECT_NEAR(fader.transform().localPosition().x, 0.5f, 1e-4f);
  world.clock().setTimeScale(1.0f);
  world.frames(15);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(fader.transform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, StopAllFreezesOrSnapsEveryTweenOfTheObjectOnly) {
  GameObject& other = world.createObject("Other");
  int completions = 0;
  Tween::moveTo(box, Vec3(4, 0, 0), 1.0f).onComplete([&] { ++completions; });
  Tween::scaleTo(box, Vec3(3, 3, 3), 1.0f).onComplete([&] { ++completions; });
  Tween::moveTo(other, Vec3(4, 0, 0), 1.0f);
  world.frames(15);
  // Without the flag, tweens freeze where they are and skip their callbacks: a quarter of the way
  // in, x is 1 and the scale is 1 + 2 * 0.25 = 1.5.
  Tween::stopAll(box);
  EXPECT_EQ(Tween::countOn(box), 0);
  EXPECT_EQ(Tween::countOn(other), 1);
  world.frames(60);
  EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(other.transform().localPosition().x, 4.0f);

  Tween::moveTo(box, Vec3(9, 0, 0), 1.0f).onComplete([&] { ++completions; });
  Tween::scaleBy(box, Vec3(2, 2, 2), 1.0f).loop(LoopType::PingPong).delay(5.0f);
  world.frames(3);
  // With true, the move jumps to 9 and its callback runs, taking the count from 0 to 1.
  Tween::stopAll(box, true);
  EXPECT_EQ(t.localPosition().x, 9.0f);
  // An endless one that never started snaps to its target: twice the frozen 1.5.
  EXPECT_EQ(t.localScale(), Vec3(3, 3, 3));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenOnADestroyedObjectDiesQuietly) {
  bool done = false;
  Tween move = Tween::moveTo(box, Vec3(1, 0, 0), 0.5f).onComplete([&] { done = true; });
  Tween::scaleBy(box, Vec3(2, 2, 2), 0.2f).loop(LoopType::PingPong);
  world.frames(5);
  world.destroy(box);
  world.frames(60);  // the object's memory is gone after the first of these
  EXPECT_FALSE(done);
  EXPECT_FALSE(move.running());
  move.ease(Ease::QuadOut).delay(1.0f).stop(true);  // a stale handle is harmless
  EXPECT_EQ(Tweener::of(world).size(), 0u);
}

TEST_F(TweenTest, TweensWaitWhileTheirObjectIsHidden) {
  GameObject& page = world.createObject("Page");
  t.setParent(&page.transform(), false);
  Tween::moveTo(box, Vec3(1, 0, 0), 0.5f).delay(0.25f);
  // Sixty hidden frames would outlast the 15 of delay and 30 of movement, so the delay must stand
  // still too. Once shown, 30 frames spend 15 on the delay and 15 on half the move.
  page.setActive(false);
  world.frames(60);
  EXPECT_EQ(t.localPosition().x, 0.0f);
  page.setActive(true);
  world.frames(30);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrTurnByTheGivenDegrees) {
  Tween::rotateTo(box, Vec3(22, 0, 0), 0.5f);
  world.frames(30);
  EXPECT_NEAR(t.localEulerAngles().x, 22.0f, 1e-3f);

  t.setLocalEulerAngles(Vec3(0, 350, 0));
  Tween::rotateTo(box, Vec3(0, 10, 0), 0.5f);
  world.frames(15);
  EXPECT_NEAR(glm::angle(t.localRotation()), 0.0f, 1e-3f);  // through 0, not back round 180
  world.frames(15);
  EXPECT_NEAR(t.localEulerAngles().y, 10.0f, 1e-3f);

  t.setLocalRotation(Quat(1, 0, 0, 0));
  const Quat target = glm::angleAxis(glm::radians(90.0f), glm::normalize(Vec3(1, 1, 0)));
  Tween::rotateTo(box, target, 0.5f);
  world.frames(30);
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), target)), 1.0f, 1e-5f);

  t.setLocalRotation(Quat(1, 0, 0, 0));
  // A full turn ends on the rotation it began with, so blending just the two end rotations would
  // not move at all; 180 at halfway shows that the degrees themselves are stepped.
  Tween::rotateBy(box, Vec3(0, 360, 0), 1.0f);
  world.frames(30);
  EXPECT_NEAR(t.localEulerAngles().y, 180.0f, 1e-2f);
  world.frames(30);
  EXPECT_NEAR(glm::angle(t.localRotation()), 0.0f, 1e-3f);
}

TEST_F(TweenTest, WorldSpaceMovesAimAtWorldPointsUnderAMovedParent) {
  GameObject& rig = world.createObject("Rig");
  rig.transform().setLocalPosition(Vec3(100, 0, 0));
  rig.transform().setLocalEulerAngles(Vec3(0, 90, 0));
  t.setParent(&rig.transform(), false);
  Tween::moveTo(box, Vec3(0, 5, 0), 0.5f).inWorld();
  world.frames(30);
  EXPECT_NEAR(glm::length(t.position() - Vec3(0, 5, 0)), 0.0f, 1e-4f);

  // A world "from" made under the parent still returns to the resting local pose.
  t.setLocalPosition(Vec3(1, 0, 0));
  Tween::moveFrom(box, Vec3(0, 50, 0), 0.5f).inWorld();
  EXPECT_NEAR(glm::length(t.position() - Vec3(0, 50, 0)), 0.0f, 1e-4f);
  world.frames(30);
  EXPECT_NEAR(glm::length(t.localPosition() - Vec3(1, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, ACompletionCallbackCanChainTheNextTween) {
  // The new tween is added while the finished one is being handled. It must not move in that same
  // frame, or y would already be about 0.17 at the first check.
  Tween::moveTo(box, Vec3(1, 0, 0), 0.1f).onComplete([&] { Tween::moveTo(box, Vec3(1, 1, 0), 0.1f); });
  world.frames(6);
  EXPECT_EQ(t.localPosition(), Vec3(1, 0, 0));
  world.frames(6);
  EXPECT_EQ(t.localPosition(), Vec3(1, 1, 0));
}

}  // namespace
}  // namespace engine
