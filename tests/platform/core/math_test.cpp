/*
 * Checks the angle, rounding, interpolation and random helpers against worked values and ranges.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

using namespace engine;

TEST(Math, EulerRoundTripsInZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {30, 270, 180}, {0, 359, 0}};
  for (const Vec3& e : cases) {
    const Vec3 back = eulerFromQuat(quatFromEuler(e));
    const Quat a = quatFromEuler(e);
    const Quat b = quatFromEuler(back);
    // Different angles can describe one rotation, so the quaternions are compared instead. The
    // absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // Yaw turns forward toward +x, as the road's steering expects.
  const Vec3 f = quatFromEuler({0, 90, 0}) * kForward;
  EXPECT_NEAR(f.x, 1.0f, 1e-6f);
}

TEST(Math, RoundHalfEvenOnSinglePrecision) {
  // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; other values go to the
  // nearest integer, as 2.875 gives 3.
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {1.15f * 2.5f, 3}, {0.5f, 0}, {2.4999f, 2}};
  for (auto [v, expected] : cases) EXPECT_EQ(roundHalfEven(v), expected) << v;
}

TEST(Math, LerpsClampTheFraction) {
  EXPECT_EQ(lerpClamped(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(lerpClamped(0.0f, 10.0f, -1.0f), 0.0f);
  // Takes the short way, 20 degrees up from 350, and the result isn't wrapped back to 0.
  EXPECT_NEAR(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
  EXPECT_EQ(moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  // A full step would reach 1.15, so it stops at the target.
  EXPECT_EQ(moveTowards(0.9f, 1.0f, 0.25f), 1.0f);
}

TEST(RandomRanges, IntegerRangesIncludeBothEnds) {
  // The fixed seed makes the draws repeatable.
  Random r(42);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.randInt(3, 9);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 9);
    sawLo |= v == 3;
    sawHi |= v == 9;
  }
  EXPECT_TRUE(sawLo && sawHi);
  EXPECT_EQ(r.randInt(2, 1), 2);  // an empty range yields its bottom
  EXPECT_EQ(r.randInt(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = r.randReal(-4.0f, 4.0f);
    ASSERT_GE(f, -4.0f);
    ASSERT_LE(f, 4.0f);
  }
}

TEST(RandomRanges, SameSeedSameDraws) {
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.randInt(0, 1000000), b.randInt(0, 1000000));
}
