/*
 * Feeds key, pad and sensor states to Input and checks what a game reads back: ramped axes, press
 * and release edges, the stick's dead zone and tilt. Keys, buttons, stick and triggers reach the
 * axes and edges in beginFrame, so the tests set a state, run frames and then read. Tilt is
 * different: acceleration() is read right after a setter, with no frame between. One test goes
 * through a TestWorld to use the length of its frames.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "support/TestWorld.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// The sensitivity is the rise per second. At 3 per second, as the 0.1 second frame in
// WorldFramesRampByTheirRealDuration shows, one frame adds 0.05 and full deflection takes 20
// frames.
constexpr float kStep = Input::kAxisSensitivity * kDt;  // one frame's ramp

// Runs `n` frames of kDt.
void frames(Input& input, int n) {
  for (int i = 0; i < n; ++i) input.beginFrame(kDt);
}

TEST(InputAxes, RampUpHoldAndFallBack) {
  Input input;
  input.setKey(Key::D, true);
  frames(input, 1);
  EXPECT_NEAR(input.getAxis(Axis::Horizontal), kStep, 1e-6);
  frames(input, 9);
  EXPECT_NEAR(input.getAxis(Axis::Horizontal), 10 * kStep, 1e-5);
  // With the ten frames before, 30 steps of 0.05 would add up to 1.5, so this reads 1 only because
  // the ramp is capped.
  frames(input, 20);
  EXPECT_FLOAT_EQ(input.getAxis(Axis::Horizontal), 1.0f);  // never beyond 1

  input.setKey(Key::D, false);
  frames(input, 1);
  EXPECT_NEAR(input.getAxis(Axis::Horizontal), 1.0f - Input::kAxisGravity * kDt, 1e-5);
  // More frames than the fall needs, so a value that ran on past 0 would show.
  frames(input, 30);
  EXPECT_FLOAT_EQ(input.getAxis(Axis::Horizontal), 0.0f);  // settles at 0, not below
}

TEST(InputAxes, ReversingSnapsToZeroFirst) {
  Input input;
  input.setKey(Key::RightArrow, true);
  frames(input, 10);
  ASSERT_GT(input.getAxis("Horizontal"), 0.4f);
  input.setKey(Key::RightArrow, false);
  input.setKey(Key::LeftArrow, true);
  // The axis stood at about 0.5. In this one frame it drops to 0 and takes a step the other way,
  // giving -0.05; without the snap it would still be positive.
  frames(input, 1);
  EXPECT_NEAR(input.getAxis("Horizontal"), -kStep, 1e-6);

  // Vertical snaps the same way.
  input.setKey(Key::W, true);
  frames(input, 10);
  input.setKey(Key::W, false);
  input.setKey(Key::S, true);
  frames(input, 1);
  EXPECT_NEAR(input.getAxis("Vertical"), -kStep, 1e-6);
}

TEST(InputAxes, WasdAndArrowsTogether) {
  struct Case {
    // Needs at least one key, because the failure messages name the first one.
    std::initializer_list<Key> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{Key::D}, 1, 0},
      {{Key::RightArrow}, 1, 0},
      {{Key::D, Key::RightArrow}, 1, 0},  // two keys one way are still 1
      {{Key::A, Key::RightArrow}, 0, 0},  // opposite ways cancel
      {{Key::A, Key::LeftArrow}, -1, 0},
      {{Key::W}, 0, 1},
      {{Key::UpArrow, Key::D}, 1, 1},
      {{Key::S, Key::DownArrow}, 0, -1},
  };
  for (const Case& c : cases) {
    Input input;
    for (Key k : c.held) input.setKey(k, true);
    // 60 frames are three times what the ramp needs, so the axes have settled at their end values.
    frames(input, 60);
    EXPECT_FLOAT_EQ(input.getAxis(Axis::Horizontal), c.horizontal) << keyName(*c.held.begin());
    EXPECT_FLOAT_EQ(input.getAxis(Axis::Vertical), c.vertical) << keyName(*c.held.begin());
  }
}

TEST(InputAxes, NamesAreCaseInsensitiveAndUnknownNamesReadZero) {
  Input input;
  input.setKey(Key::D, true);
  input.setKey(Key::Space, true);
  frames(input, 60);
  EXPECT_FLOAT_EQ(input.getAxis("horizontal"), 1.0f);
  // An axis or button that isn't known reads as 0 or not pressed instead of failing. D and Space
  // are held meanwhile, so neither may leak into an unknown name.
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.0f);
  EXPECT_TRUE(input.getButton("jump"));
  EXPECT_FALSE(input.getButton("Fire1"));
}

TEST(InputAxes, WorldFramesRampByTheirRealDuration) {
  testing_support::TestWorld world;
  world.clock().setTimeScale(0.0f);  // axes run in real time, like the phone's
  world.input().setKey(Key::D, true);
  // One frame of 0.1 seconds at 3 per second gives 0.3, even though the time scale of 0 has
  // stopped game time.
  world.frames(1, 0.1);
  EXPECT_NEAR(world.input().getAxis(Axis::Horizontal), 0.3f, 1e-5);
}

TEST(InputEdges, TapBetweenTwoFramesShowsBothEdgesInOneFrame) {
  Input input;
  input.setKey(Key::Q, true);
  input.setKey(Key::Q, false);
  input.setKey(Key::Space, true);
  input.setKey(Key::Space, false);
  input.setKey(Key::D, true);
  input.setKey(Key::D, false);
  // Both changes came before this frame began. Input has to remember the press until then, or a
  // tap shorter than a frame would be lost; the key itself already reads as up.
  frames(input, 1);
  EXPECT_TRUE(input.getKeyDown(Key::Q));
  EXPECT_TRUE(input.getKeyUp(Key::Q));
  EXPECT_FALSE(input.getKey(Key::Q));
  EXPECT_TRUE(input.getButtonDown("Jump"));
  EXPECT_TRUE(input.getButtonUp("Jump"));
  EXPECT_FALSE(input.getButton("Jump"));
  EXPECT_NEAR(input.getAxis(Axis::Horizontal), kStep, 1e-6);  // the tap moved the axis once

  frames(input, 1);
  EXPECT_FALSE(input.getKeyDown(Key::Q));
  EXPECT_FALSE(input.getKeyUp(Key::Q));
  EXPECT_FALSE(input.getButtonDown("Jump"));
  EXPECT_LT(input.getAxis(Axis::Horizontal), kStep);
}

TEST(InputEdges, RepeatedDownIsOneEdge) {
  Input input;
  input.setKey(Key::F, true);
  frames(input, 1);
  input.setKey(Key::F, true);  // a second "down" without an "up" changes nothing
  frames(input, 1);
  EXPECT_TRUE(input.getKey(Key::F));
  EXPECT_FALSE(input.getKeyDown(Key::F));
}

TEST(InputPad, ButtonsHoldGameKeysAlongsideTheKeyboard) {
  Input input;
  input.setKey(Key::LeftShift, true);
  // B now holds LeftShift together with the keyboard. The key counts as held while either source
  // holds it, so the up edge comes only when the last one lets go.
  input.setPadButton(PadButton::B, true);
  frames(input, 1);
  EXPECT_TRUE(input.getKey(Key::LeftShift));
  input.setPadButton(PadButton::B, false);  // the keyboard still holds it
  frames(input, 1);
  EXPECT_TRUE(input.getKey(Key::LeftShift));
  EXPECT_FALSE(input.getKeyUp(Key::LeftShift));
  input.setKey(Key::LeftShift, false);
  frames(input, 1);
  EXPECT_TRUE(input.getKeyUp(Key::LeftShift));

  const std::pair<PadButton, Key> mapped[] = {
      {PadButton::X, Key::Q},          {PadButton::Y, Key::E},          {PadButton::Back, Key::Escape},
      {PadButton::Start, Key::Return}, {PadButton::RightShoulder, Key::PageUp},
      {PadButton::LeftShoulder, Key::PageDown}, {PadButton::DpadLeft, Key::LeftArrow}};
  for (const auto& [button, key] : mapped) {
    input.setPadButton(button, true);
    // A frame after each change puts the press and the release into separate frames, so every edge
    // is seen by itself.
    frames(input, 1);
    EXPECT_TRUE(input.getKeyDown(key)) << keyName(key);
    input.setPadButton(button, false);
    frames(input, 1);
    EXPECT_TRUE(input.getKeyUp(key)) << keyName(key);
  }

  input.setPadButton(PadButton::A, true);
  frames(input, 1);
  EXPECT_TRUE(input.getButtonDown(InputButton::Jump));
  EXPECT_FALSE(input.getKey(Key::Space));  // A is "Jump", not the Space key
  // A is still held at this point. Releasing the whole pad at once must give the same up edge as
  // releasing the button.
  input.releasePad();
  frames(input, 1);
  EXPECT_TRUE(input.getButtonUp(InputButton::Jump));
}

TEST(InputPad, RadialDeadZone) {
  struct Case {
    Vec2 raw, expected;
  };
  // Below a length of 0.2 the stick reads 0. Beyond that the length, capped at 1, becomes (length
  // - 0.2) / 0.8 and the direction is kept. For {0.3, 0.4} the length 0.5 gives 0.3 / 0.8 = 0.375,
  // and along (0.6, 0.8) that is {0.225, 0.3}.
  const Case cases[] = {
      {{0.1f, 0.0f}, {0.0f, 0.0f}},   {{0.0f, -0.2f}, {0.0f, 0.0f}}, {{0.6f, 0.0f}, {0.5f, 0.0f}},
      {{1.0f, 0.0f}, {1.0f, 0.0f}},   {{0.0f, -1.0f}, {0.0f, -1.0f}},
      {{0.6f, 0.8f}, {0.6f, 0.8f}},   // full deflection keeps its direction
      {{0.1f, 0.15f}, {0.0f, 0.0f}},         // 0.18 long: inside the circle
      {{0.19f, 0.19f}, {0.0607f, 0.0607f}},  // each axis under 0.2, but 0.27 long: outside it
      {{0.3f, 0.4f}, {0.225f, 0.3f}},  // 0.5 long -> 0.375
      {{1.0f, 1.0f}, {0.70710677f, 0.70710677f}},  // a square pad's corner clamps to the circle
  };
  for (const Case& c : cases) {
    const Vec2 v = Input::applyDeadZone(c.raw);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4) << c.raw.x << "," << c.raw.y;
  }
}

TEST(InputPad, StickAndTriggersDriveTheAxesWithoutRamping) {
  Input input;
  input.setPadStick(0.6f, 0.0f);
  EXPECT_FLOAT_EQ(input.getAxis(Axis::Horizontal), 0.0f);  // seen from the next frame on
  frames(input, 1);
  EXPECT_NEAR(input.getAxis(Axis::Horizontal), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(input.getAxis(Axis::Vertical), 0.0f);
  input.setPadStick(0.0f, -1.0f);
  frames(input, 1);
  EXPECT_FLOAT_EQ(input.getAxis(Axis::Horizontal), 0.0f);
  EXPECT_NEAR(input.getAxis(Axis::Vertical), -1.0f, 1e-5);

  input.setPadStick(0.0f, 0.0f);
  // The second trigger pushes the vertical axis up and the first pulls it down: 1.0 - 0.25 = 0.75.
  input.setPadTriggers(0.25f, 1.0f);
  frames(input, 1);
  EXPECT_NEAR(input.getAxis(Axis::Vertical), 0.75f, 1e-5);

  // The keyboard wins where it is further from 0, the pad where it is.
  input.setPadTriggers(0.0f, 0.0f);
  input.setPadStick(-0.6f, 0.0f);
  input.setKey(Key::D, true);
  // After one frame the key has ramped only to 0.05, so the stick's -0.5 is further from 0 and
  // wins. After 60 frames the key has reached 1 and takes over.
  frames(input, 1);
  EXPECT_NEAR(input.getAxis(Axis::Horizontal), -0.5f, 1e-5);
  frames(input, 59);
  EXPECT_FLOAT_EQ(input.getAxis(Axis::Horizontal), 1.0f);
}

TEST(InputTilt, StickEmulatesTiltUntilAnAccelerometerReports) {
  Input input;
  EXPECT_EQ(input.acceleration(), Vec3(0.0f, 0.0f, -1.0f));  // lying flat
  input.setPadStick(1.0f, 0.0f);
  EXPECT_NEAR(input.acceleration().x, 0.35f, 1e-6);
  input.setPadStick(-0.6f, 0.9f);  // x after the dead zone of the whole stick
  // The stick is 1.08 long and is cut to 1, so x becomes -0.555 and the tilt about -0.194. A dead
  // zone on x alone would give -0.5 and a tilt of -0.175.
  EXPECT_NEAR(input.acceleration().x, Input::kTiltPerStick * Input::applyDeadZone({-0.6f, 0.9f}).x, 1e-6);
  input.setPadStick(0.1f, 0.0f);
  EXPECT_FLOAT_EQ(input.acceleration().x, 0.0f);
  EXPECT_FLOAT_EQ(input.acceleration().z, -1.0f);

  input.setAcceleration({0.2f, 0.0f, -1.0f});  // a script's tilt step is taken as is
  EXPECT_FLOAT_EQ(input.acceleration().x, 0.2f);

  input.setSensorAcceleration({0.1f, 0.0f, -0.99f});
  EXPECT_TRUE(input.hasAccelerometer());
  // Full stick would mean a tilt of 0.35, but once a sensor has reported, the stick no longer
  // changes the reading.
  input.setPadStick(1.0f, 0.0f);
  EXPECT_FLOAT_EQ(input.acceleration().x, 0.1f);  // the real sensor wins
}

}  // namespace
}  // namespace engine
