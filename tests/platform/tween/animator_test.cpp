/*
 * Drives an animator inside a small test world and checks it by frame count: which state it is in,
 * where it has put the transform, and when end events fire. The tests add states and transitions
 * first, then set triggers or bools, or call play or restart, and advance the world with frames.
 * End events reach components by operation name, which EndProbe and a local Counter offer and
 * count. The timing rests on 60 frames a second, so a 0.5 s clip takes 30 frames.
 */
#include "platform/tween/Animator.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/tween/StockClips.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Stands in for the banner's end-of-animation handler.
class EndProbe : public Component {
 public:
  int calls = 0;
  bool hideOnEnd = false;
  void AnimEnd() {
    ++calls;
    if (hideOnEnd) gameObject().setActive(false);
  }
  // The name in this table is what a clip's end event is matched against, so it must stay the same
  // text as the endEvent argument in the tests.
  const Operations& operations() const override {
    static const Operations ops{op("AnimEnd", &EndProbe::AnimEnd)};
    return ops;
  }
};

AnimationClip slideX(float seconds) {
  AnimationClip clip("Slide");
  clip.track(AnimProperty::Position, {{0.0f, Vec3(0.0f)}, {seconds, Vec3(1, 0, 0)}});
  return clip;
}

// At 60 frames a second a clip of 0.5 s started by a trigger ends on the 30th frame after it.
class AnimatorTest : public testing::Test {
 protected:
  // Members are initialised in declaration order, and the references below are taken from the
  // world and then from the banner, so this order must hold.
  TestWorld world;
  GameObject& banner = world.createObject("Banner");
  EndProbe& probe = banner.addComponent<EndProbe>();
  Animator& anim = banner.addComponent<Animator>();
};

TEST_F(AnimatorTest, ATriggerPlaysItsStateAndTheEndEventCallsTheNamedOperation) {
  anim.addState("Idle")
      .addState("Show", slideX(0.5f).endEvent("AnimEnd"), "Idle")
      .addTransition("Idle", "Show", "Showit");
  world.frames(3);
  EXPECT_EQ(anim.currentState(), "Idle");
  anim.setTrigger("Showit");
  world.frames(15);
  EXPECT_EQ(anim.currentState(), "Show");
  EXPECT_NEAR(banner.transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_FALSE(anim.isTriggerSet("Showit"));
  // This brings the clip to 29 frames, about 0.483 s, so the event must still be to come; one
  // frame more ends it.
  world.frames(14);
  EXPECT_EQ(probe.calls, 0);
  world.frames(1);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(anim.currentState(), "Idle");
  // Idle has no clip, so nothing moves the banner off the last key of Show.
  EXPECT_EQ(banner.transform().localPosition().x, 1.0f);
  world.frames(60);
  EXPECT_EQ(probe.calls, 1);
}

TEST_F(AnimatorTest, ABannerThatHidesItselfAtTheEndPlaysAgainWhenReshown) {
  // The handler will switch its own object off from inside the end event, while the animator that
  // fired it is still in its update.
  probe.hideOnEnd = true;
  anim.addState("Banner", slideX(0.5f).endEvent("AnimEnd"));
  anim.restart();
  world.frames(30);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_FALSE(banner.activeSelf());
  world.frames(30);
  // Reactivating starts the clip over at once: the pose is checked before another frame runs.
  banner.setActive(true);
  EXPECT_EQ(banner.transform().localPosition().x, 0.0f);  // back at the clip's start
  world.frames(30);
  EXPECT_EQ(probe.calls, 2);
}

TEST_F(AnimatorTest, BoolsSwitchStatesBothWays) {
  AnimationClip open("Open");
  open.track(AnimProperty::Rotation, {{0.0f, Vec3(0, 0, 0)}, {0.25f, Vec3(0, 0, 40)}});
  anim.addState("Grip")
      .addState("RightOpen", open)
      .addBoolTransition("Grip", "RightOpen", "rightOpen", true)
      .addBoolTransition("RightOpen", "Grip", "rightOpen", false);
  world.frames(2);
  anim.setBool("rightOpen", true);
  EXPECT_TRUE(anim.getBool("rightOpen"));
  // 30 frames are 0.5 s, twice the clip's length. With no next state given, the animator stays in
  // RightOpen and holds the last key until the bool changes.
  world.frames(30);
  EXPECT_EQ(anim.currentState(), "RightOpen");
  EXPECT_NEAR(banner.transform().localEulerAngles().z, 40.0f, 1e-3f);
  anim.setBool("rightOpen", false);
  world.frames(1);
  EXPECT_EQ(anim.currentState(), "Grip");
}

TEST_F(AnimatorTest, AnAnyStateTriggerRestartsAShakeAndAPendingTriggerWaitsForItsState) {
  anim.addState("Idle")
      .addState("Shake", slideX(0.5f), "Idle")
      .addState("Hop", slideX(0.5f), "Idle")
      .addTransition(std::string(Animator::kAnyState), "Shake", "Shakenow")
      .addTransition("Idle", "Hop", "Jump");
  anim.setTrigger("Shakenow");
  world.frames(20);
  anim.setTrigger("Shakenow");
  world.frames(1);
  // The second trigger came 20 frames in. A restart leaves one frame on the clock, 1/60 s, where a
  // shake that ran on would show 21/60 s.
  EXPECT_NEAR(anim.stateTime(), 1.0f / 60.0f, 1e-5f);

  // "Jump" has no way out of Shake: it is kept and taken once the shake is over.
  anim.setTrigger("Jump");
  // With the frame checked above this makes 29 of the shake's 30 frames. The next one returns to
  // Idle, and Jump is taken in the frame after that, not in the same one.
  world.frames(28);
  EXPECT_EQ(anim.currentState(), "Shake");
  world.frames(1);
  EXPECT_EQ(anim.currentState(), "Idle");
  world.frames(1);
  EXPECT_EQ(anim.currentState(), "Hop");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedNotFollowed) {
  // The event name differs by one letter from the operation EndProbe offers. That error is looked
  // for once the clip has run out, 30 frames after play.
  anim.addState("Idle").addState("Show", slideX(0.5f).endEvent("AnimEndd")).addTransition("Idle", "Show", "Showit");
  LogCapture log;
  anim.setTrigger("Showitt");
  anim.setBool("leftOpen", true);
  world.frames(2);
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_TRUE(log.containsError("Animator on 'Banner' has no trigger \"Showitt\""));
  EXPECT_TRUE(log.containsError("Animator on 'Banner' has no bool \"leftOpen\""));
  anim.play("Show");
  world.frames(30);
  EXPECT_TRUE(log.containsError("Animation event \"AnimEndd\" on 'Banner': no component offers it"));
}

TEST_F(AnimatorTest, DisablingFreezesAndRestartPutsTheRestPoseBack) {
  // A coin: spinning forever about its own vertical axis, scaled by its set.
  GameObject& coin = world.createObject("Coin");
  coin.transform().setLocalEulerAngles(Vec3(90, 0, 0));
  // The world belongs to the fixture and outlives this local, so the pointer given to Counter is
  // good only while the test body runs.
  int spins = 0;
  struct Counter : Component {
    int* count = nullptr;
    void Spun() { ++*count; }
    const Operations& operations() const override {
      static const Operations ops{op("Spun", &Counter::Spun)};
      return ops;
    }
  };
  coin.addComponent<Counter>().count = &spins;
  Animator& spin = coin.addComponent<Animator>();
  AnimationClip clip("Spin");
  // The offset track turns the coin relative to the pose it already had, so the 90 degree tilt is
  // kept under the spin.
  clip.offsetTrack(AnimProperty::Rotation, {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(0, 360, 0)}}).endEvent("Spun").looping();
  spin.addState("Spin", clip);
  world.frames(15);
  const Quat quarter = coin.transform().localRotation();
  // 15 frames are a quarter of the 1 s turn: 90 degrees, or about 1.57 radians away from the
  // tilted pose.
  EXPECT_GT(glm::angle(quarter * glm::inverse(quatFromEuler(Vec3(90, 0, 0)))), 1.0f);

  spin.setEnabled(false);
  world.frames(30);
  EXPECT_EQ(coin.transform().localRotation(), quarter);
  spin.setEnabled(true);
  spin.restart();
  // Restart poses the coin without waiting for a frame. A quaternion and its negative are the same
  // rotation, hence the absolute value of the dot product.
  EXPECT_NEAR(std::abs(glm::dot(coin.transform().localRotation(), quatFromEuler(Vec3(90, 0, 0)))), 1.0f, 1e-6f);
  // 150 frames are 2.5 turns, so two ends are passed. The 15 frames before the restart did not
  // reach the end of a turn and add nothing.
  world.frames(150);
  EXPECT_EQ(spins, 2);  // a looping clip's end event fires every cycle
}

TEST_F(AnimatorTest, TracksReachNamedChildrenByPath) {
  GameObject& body = world.createObject("Body", &banner.transform());
  GameObject& wheel = world.createObject("Wheel", &body.transform());
  wheel.transform().setLocalPosition(Vec3(0, 0.3f, 1));
  AnimationClip clip("Lift");
  // Paths start below the animator's own object. The offset adds to the wheel's rest position, 0.3
  // + 1 = 1.3 in y, while the scale track ends on its own key value.
  clip.offsetTrack(AnimProperty::Position, {{0.0f, Vec3(0.0f)}, {0.5f, Vec3(0, 1, 0)}}, "Body/Wheel");
  clip.track(AnimProperty::Scale, {{0.0f, Vec3(1.0f)}, {0.5f, Vec3(2.0f)}}, "Body");
  anim.addState("Lift", clip);
  world.frames(30);
  EXPECT_NEAR(glm::length(wheel.transform().localPosition() - Vec3(0, 1.3f, 1)), 0.0f, 1e-5f);
  EXPECT_EQ(body.transform().localScale(), Vec3(2.0f));
}

TEST_F(AnimatorTest, StockClipsMoveAroundTheRestPoseAndComeBack) {
  banner.transform().setLocalPosition(Vec3(10, 5, 0));
  anim.addState("Idle")
      .addState("Shake", StockClips::cameraShake(0.25f, 0.4f), "Idle")
      .addState("In", StockClips::pageSlideIn(Vec3(-800, 0, 0), 0.4f))
      .addState("Out", StockClips::pageSlideOut(Vec3(-800, 0, 0), 0.4f))
      .addState("Hop", StockClips::bikeJumpHop(1.5f, 0.8f, -12.0f), "Idle");
  const Vec3 rest(10, 5, 0);
  world.frames(1);

  anim.play("Shake");
  // The shake ends where it began, so the movement has to be measured frame by frame over its 24
  // frames (0.4 s).
  float furthest = 0.0f;
  for (int i = 0; i < 24; ++i) {
    world.frames(1);
    furthest = std::max(furthest, glm::length(banner.transform().localPosition() - rest));
  }
  EXPECT_GT(furthest, 0.1f);
  EXPECT_LE(furthest, 0.25f * 1.2f);
  EXPECT_EQ(banner.transform().localPosition(), rest);

  anim.play("In");
  // Play sets the first pose at once, so the page is already off to the side before a frame is
  // run.
  EXPECT_EQ(banner.transform().localPosition(), rest + Vec3(-800, 0, 0));
  world.frames(24);
  EXPECT_EQ(banner.transform().localPosition(), rest);
  anim.play("Out");
  world.frames(24);
  EXPECT_EQ(banner.transform().localPosition(), rest + Vec3(-800, 0, 0));

  // Out has no next state and leaves the banner 800 units away, so it is put back by hand before
  // the hop.
  banner.transform().setLocalPosition(rest);
  anim.play("Hop");
  world.frames(24);
  // Halfway through the 0.8 s hop the banner is at its top: 5 + 1.5 = 6.5.
  EXPECT_NEAR(banner.transform().localPosition().y, 6.5f, 1e-4f);
  EXPECT_GT(banner.transform().forward().y, 0.0f);  // nose up
  world.frames(24);
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_NEAR(banner.transform().localPosition().y, 5.0f, 1e-5f);
  EXPECT_NEAR(glm::angle(banner.transform().localRotation()), 0.0f, 1e-3f);
}

// A looks-only animator in a world nothing draws keeps its clock and fires its events, but
// leaves its target; the first drawn frame poses it where the clip is by then. An animator
// that is not looks-only poses undrawn too.
struct UndrawnCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  bool looksOnly;
  bool events;  // the looping clip's end fires AnimEnd
};

// AnimatorTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UndrawnAnimator : public AnimatorTest, public testing::WithParamInterface<UndrawnCase> {};

TEST_P(UndrawnAnimator, KeepsTimeAndEventsAndPosesOnceDrawn) {
  const UndrawnCase& c = GetParam();
  AnimationClip clip = slideX(0.5f).looping();
  if (c.events) clip.endEvent("AnimEnd");
  anim.addState("Slide", std::move(clip));
  anim.setLooksOnly(c.looksOnly);
  world.setDrawn(false);
  world.frames(45);  // one and a half turns of the loop
  // 45 frames are 0.75 s; less one full turn of 0.5 s that leaves 0.25 s, with the loop's end
  // passed once.
  EXPECT_NEAR(anim.stateTime(), 0.25f, 1e-4f);
  EXPECT_EQ(probe.calls, c.events ? 1 : 0);
  EXPECT_NEAR(banner.transform().localPosition().x, c.looksOnly ? 0.0f : 0.5f, 1e-4f);
  world.setDrawn(true);
  world.frames(3);
  // 48 frames are 0.8 s, or 0.3 s into the second turn: 0.3 / 0.5 = 0.6. The looks-only cases land
  // there too, so posing catches up with the clock and does not resume from the old pose.
  EXPECT_NEAR(banner.transform().localPosition().x, 0.6f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UndrawnAnimator,
                         testing::Values(UndrawnCase{"LooksOnly", true, false}, UndrawnCase{"LooksOnlyWithEvents", true, true},
                                         UndrawnCase{"Posed", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
