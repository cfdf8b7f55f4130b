#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ShapeRaycast.h"

namespace {

using engine::bullet::PlacedShape;
using engine::bullet::raycastShape;
using engine::bullet::ShapeRayResult;

// A box 2 x 4 x 6 and a ball of radius 1.5, lined up with the world's axes or turned a
// quarter about y (the box's long side then lies along x), somewhere away from the origin.
struct RayCase {
  const char* name;
  bool sphere;
  bool turned;
  btVector3 from, direction;
  bool inside, hit;
  float distance;
  btVector3 normal;
};

const btVector3 kAt(10.0f, 1.0f, -20.0f);

btTransform poseOf(bool turned) {
  return btTransform(turned ? btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI) : btQuaternion::getIdentity(), kAt);
}

class ShapeRays : public ::testing::TestWithParam<RayCase> {};

// A cast from a shape placed once gives the one-off cast's answer, and both give the
// geometry's: where the ray enters, through which face, or that it starts inside.
TEST_P(ShapeRays, EnterWhereTheGeometrySays) {
  const RayCase& c = GetParam();
  btBoxShape box(btVector3(1.0f, 2.0f, 3.0f));
  box.setMargin(0.0f);
  btSphereShape ball(1.5f);
  const btCollisionShape& shape = c.sphere ? static_cast<const btCollisionShape&>(ball) : box;
  const btTransform pose = poseOf(c.turned);
  const btVector3 from = kAt + c.from;
  const PlacedShape placed(shape, pose);
  const ShapeRayResult once = raycastShape(shape, pose, from, c.direction, 50.0f);
  const ShapeRayResult kept = placed.cast(placed.toLocal(from), c.direction, 50.0f);
  for (const ShapeRayResult& r : {once, kept}) {
    EXPECT_EQ(r.inside, c.inside);
    ASSERT_EQ(r.hit, c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(r.distance, c.distance, 1e-4f);
    EXPECT_NEAR(r.normal.x(), c.normal.x(), 1e-4f);
    EXPECT_NEAR(r.normal.y(), c.normal.y(), 1e-4f);
    EXPECT_NEAR(r.normal.z(), c.normal.z(), 1e-4f);
  }
  EXPECT_EQ(once.distance, kept.distance);
  EXPECT_EQ(once.normal, kept.normal);
}

const btVector3 kZ(0, 0, 1), kX(1, 0, 0), kDown(0, -1, 0);

INSTANTIATE_TEST_SUITE_P(
    BoxesAndBalls, ShapeRays,
    ::testing::Values(
        RayCase{"boxAlongZ", false, false, {0, 0, -10}, kZ, false, true, 7.0f, {0, 0, -1}},
        RayCase{"boxFromAbove", false, false, {0.5f, 5, 2}, kDown, false, true, 3.0f, {0, 1, 0}},
        RayCase{"boxMissedBeside", false, false, {1.5f, 0, -10}, kZ, false, false, 0.0f, {}},
        RayCase{"boxFromInside", false, false, {0.5f, 1, 2.5f}, kZ, true, false, 0.0f, {}},
        RayCase{"turnedBoxAlongZ", false, true, {0, 0, -10}, kZ, false, true, 9.0f, {0, 0, -1}},
        RayCase{"turnedBoxAlongX", false, true, {-10, 0, 0}, kX, false, true, 7.0f, {-1, 0, 0}},
        RayCase{"turnedBoxMissedBeside", false, true, {0, 0, -10}, btVector3(1, 0, 0.1f).normalized(), false, false,
                0.0f, {}},
        RayCase{"ballAlongZ", true, false, {0, 0, -10}, kZ, false, true, 8.5f, {0, 0, -1}},
        RayCase{"turnedBallFromAbove", true, true, {0, 5, 0}, kDown, false, true, 3.5f, {0, 1, 0}},
        RayCase{"ballFromInside", true, false, {0.5f, 0, 0}, kZ, true, false, 0.0f, {}}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

}  // namespace
