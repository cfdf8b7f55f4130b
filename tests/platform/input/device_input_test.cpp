/*
 * Checks two pure conversions: accelerometer readings in m/s² to g along landscape axes, and raw
 * stick values to the range -1 to 1.
 */
#include "platform/input/DeviceInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kG = DeviceInput::kStandardGravity;

TEST(DeviceInput, AccelerometerReadingsTurnIntoLandscapeG) {
  const float s = std::sin(0.1f), c = std::cos(0.1f);
  struct Case {
    const char* pose;
    Vec3 sdl;       // m/s², SDL's device axes
    Vec3 expected;  // g, landscape
  };
  // The rows pin down the mapping: x is the sensor's y, y is minus its x, and z is minus its z,
  // each divided by standard gravity. For {0, kG, 0} that gives {1, 0, 0}.
  const Case cases[] = {
      {"flat, face up", {0, 0, kG}, {0, 0, -1}},
      {"flat, face down", {0, 0, -kG}, {0, 0, 1}},
      {"landscape upright", {kG, 0, 0}, {0, -1, 0}},
      {"right edge down (device top up)", {0, kG, 0}, {1, 0, 0}},
      {"right edge lowered 0.1 rad from flat", {0, kG * s, kG * c}, {s, 0, -c}},
      {"left edge lowered 0.1 rad from flat", {0, -kG * s, kG * c}, {-s, 0, -c}},
  };
  for (const Case& k : cases) {
    const Vec3 g = DeviceInput::accelerationFromSensor(k.sdl);
    EXPECT_NEAR(g.x, k.expected.x, 1e-5) << k.pose;
    EXPECT_NEAR(g.y, k.expected.y, 1e-5) << k.pose;
    EXPECT_NEAR(g.z, k.expected.z, 1e-5) << k.pose;
  }
  // The game steers with clamp(6 x): a 0.1 g tilt is 0.6 of full lock.
  EXPECT_NEAR(6.0f * DeviceInput::accelerationFromSensor({0, 0.1f * kG, kG}).x, 0.6f, 1e-5);
}

TEST(DeviceInput, AxisValuesSpanMinusOneToOne) {
  EXPECT_FLOAT_EQ(DeviceInput::axisValue(0), 0.0f);
  EXPECT_FLOAT_EQ(DeviceInput::axisValue(32767), 1.0f);
  EXPECT_FLOAT_EQ(DeviceInput::axisValue(-32768), -1.0f);  // one step longer, clamped
  // 16384 / 32767 is 0.500015, a little over one half, hence the tolerance.
  EXPECT_NEAR(DeviceInput::axisValue(16384), 0.5f, 1e-4);
}

}  // namespace
}  // namespace engine
