/*
 * Checks collider shapes through rays and body settings through stepped motion. The table-driven
 * half places one shape at z = 10, steps the world once, casts a ray along +z and compares the hit
 * with distances worked out by hand, then with the collider's own containment test. The other half
 * drops crates over a ground slab whose top is at y = 0 and changes mass centre, kinematic state,
 * gravity or forces between steps. The last test leaves out the physics subsystem and expects a
 * logged error.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Vec3;

// The tests count on one tick of this length being one physics step, so 30 steps are 0.6 seconds.
constexpr float kStep = 0.02f;

enum class Kind { Box, Sphere, Capsule };

struct ShapeCase {
  const char* what;
  Kind kind;
  Vec3 dims;         // box size; sphere (r); capsule (r, height, direction)
  Vec3 center;       // collider centre, local
  Vec3 euler;        // object rotation, degrees
  Vec3 scale;        // object scale
  Vec3 origin;       // ray from here along +z; the object sits at (0, 0, 10)
  float distance;    // < 0: no hit
  Vec3 normal;
};

class PhysicsShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PhysicsShapes, RayEntersWhereTheSurfaceIs) {
  const ShapeCase& c = GetParam();
  testing_support::TestWorld world;
  PhysicsWorld& physics = world.addSubsystem<PhysicsWorld>();
  GameObject& o = world.createObject("Shape");
  o.transform().setPosition(Vec3(0, 0, 10));
  o.transform().setEulerAngles(c.euler);
  o.transform().setLocalScale(c.scale);
  Collider& col = o.addComponent<Collider>();
  switch (c.kind) {
    case Kind::Box: col.setBox(c.dims, c.center); break;
    case Kind::Sphere: col.setSphere(c.dims.x, c.center); break;
    case Kind::Capsule: col.setCapsule(c.dims.x, c.dims.y, static_cast<int>(c.dims.z), c.center); break;
  }
  world.tick(kStep);
  auto hit = physics.raycast(c.origin, Vec3(0, 0, 1), 30.0f);
  // A miss ends the case here, so the normal in such a row is never compared.
  if (c.distance < 0) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-4f);
  EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f);
  // What the ray reports agrees with the collider's own containment test.
  EXPECT_TRUE(col.containsPoint(hit->point - 1e-3f * hit->normal));
  // The probe offset of 1e-3 is ten times the tolerance on the distance, so an accepted rounding
  // error cannot put a probe on the wrong side of the surface.
  EXPECT_FALSE(col.containsPoint(hit->point + 1e-3f * hit->normal));
}

const Vec3 kNone(0);
const Vec3 kOne(1);
const Vec3 kFacing(0, 0, -1);
// Distances follow from the shape's near side. The turned box has its 4-long side along z, so it
// starts at 10 - 2 = 8. The sphere met 0.6 off its axis has a half depth of sqrt(1 - 0.36) = 0.8,
// giving 9.2. The capsule's height of 3 includes its caps, whose centres lie 1 from the middle; a
// ray at y = 1.3 passes 0.3 above one, so the half depth is sqrt(0.25 - 0.09) = 0.4, giving 9.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsShapes,
    ::testing::Values(
        ShapeCase{"box", Kind::Box, Vec3(2), kNone, kNone, kOne, Vec3(0), 9.0f, kFacing},
        ShapeCase{"box turned", Kind::Box, Vec3(4, 2, 2), kNone, Vec3(0, 90, 0), kOne, Vec3(0), 8.0f, kFacing},
        ShapeCase{"box centre", Kind::Box, Vec3(2), Vec3(0, 0, 1), kNone, kOne, Vec3(0), 10.0f, kFacing},
        ShapeCase{"box scaled", Kind::Box, Vec3(1), kNone, kNone, Vec3(2), Vec3(0), 9.0f, kFacing},
        ShapeCase{"box beside", Kind::Box, Vec3(2), kNone, kNone, kOne, Vec3(1.1f, 0, 0), -1.0f, kNone},
        ShapeCase{"sphere", Kind::Sphere, Vec3(1), kNone, kNone, kOne, Vec3(0), 9.0f, kFacing},
        ShapeCase{"sphere off axis", Kind::Sphere, Vec3(1), kNone, kNone, kOne, Vec3(0.6f, 0, 0), 9.2f,
                  Vec3(0.6f, 0, -0.8f)},
        ShapeCase{"capsule side", Kind::Capsule, Vec3(0.5f, 3, 1), kNone, kNone, kOne, Vec3(0, 0.9f, 0), 9.5f,
                  kFacing},
        ShapeCase{"capsule cap", Kind::Capsule, Vec3(0.5f, 3, 1), kNone, kNone, kOne, Vec3(0, 1.3f, 0), 9.6f,
                  Vec3(0, 0.6f, -0.8f)},
        ShapeCase{"capsule above", Kind::Capsule, Vec3(0.5f, 3, 1), kNone, kNone, kOne, Vec3(0, 1.6f, 0), -1.0f,
                  kNone},
        ShapeCase{"capsule along z", Kind::Capsule, Vec3(0.5f, 3, 2), kNone, kNone, kOne, Vec3(0), 8.5f, kFacing},
        ShapeCase{"capsule laid flat", Kind::Capsule, Vec3(0.5f, 3, 1), kNone, Vec3(90, 0, 0), kOne, Vec3(0),
                  8.5f, kFacing}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
      std::string name = info.param.what;
      // GoogleTest does not accept spaces in parameter names, so "box turned" becomes
      // "box_turned". The names must also stay unique within the suite.
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// ---------------------------------------------------------------- body settings

class PhysicsBodies : public ::testing::Test {
 protected:
  void SetUp() override {
    physics = &world.addSubsystem<PhysicsWorld>();
    GameObject& ground = world.createObject("Base");
    ground.transform().setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<Collider>().setBox(Vec3(100, 1, 100));
  }
  // The collider keeps its default shape. The tests rely on that reaching 0.5 above and below the
  // centre, so a crate placed at y = 0.5 starts out resting on the ground.
  Rigidbody& crate(Vec3 position) {
    GameObject& o = world.createObject("Crate");
    o.transform().setPosition(position);
    o.addComponent<Collider>();
    return o.addComponent<Rigidbody>();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.tick(kStep);
  }
  testing_support::TestWorld world;
  PhysicsWorld* physics = nullptr;
};

TEST_F(PhysicsBodies, CentreOfMassMovesTheBalanceNotTheObject) {
  Rigidbody& body = crate(Vec3(0, 0.5f, 0));
  steps(30);
  // The pose is taken after settling, so the comparison below shows only what moving the mass
  // centre does.
  const Vec3 rested = body.transform().position();
  body.setCenterOfMass(Vec3(0, -0.6f, 0));
  steps(30);
  EXPECT_NEAR(glm::length(body.transform().position() - rested), 0.0f, 0.01f);
  EXPECT_NEAR(body.transform().up().y, 1.0f, 1e-3f);

  // A centre of mass far off to one side tips it over.
  body.setCenterOfMass(Vec3(2.0f, 0, 0));
  // The mass centre is now 2 to the side, well outside the crate's base, so gravity turns it over.
  // An up.y below 0.9 means a lean of more than about 25 degrees.
  steps(60);
  EXPECT_LT(body.transform().up().y, 0.9f);
}

TEST_F(PhysicsBodies, RaysSeeTheShapesInPlaceRightAfterTheCentreOfMassMoves) {
  // Between two steps: the shapes must not jump by the centre of mass until the next step.
  physics->setGravity(Vec3(0.0f));
  Rigidbody& body = crate(Vec3(0, 0.5f, 0));
  steps(2);
  // No step follows before the ray. The crate's top is at 0.5 + 0.5 = 1.0, and a shape shifted by
  // the 0.4 offset would miss the 0.05 tolerance by far.
  body.setCenterOfMass(Vec3(0, 0.4f, 0));
  const auto top = physics->raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f);
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->point.y, 1.0f, 0.05f);
}

TEST_F(PhysicsBodies, KinematicHoldsItsPoseUntilReleased) {
  Rigidbody& body = crate(Vec3(0, 3, 0));
  body.setKinematic(true);
  body.setVelocity(Vec3(0, 0, 10));
  steps(20);
  // At a speed of 10, a body that moved would be 4 units along z after these 0.4 seconds. The
  // comparison is exact because the pose must not change at all.
  EXPECT_EQ(body.transform().position(), Vec3(0, 3, 0));
  body.setKinematic(false);  // released: falls under gravity
  steps(20);
  // Free fall over 0.4 seconds covers about 0.8, which takes the crate from 3 to roughly 2.2,
  // still clear of the ground.
  EXPECT_LT(body.transform().position().y, 2.5f);
}

TEST_F(PhysicsBodies, GravityFlagAndGravity) {
  Rigidbody& floating = crate(Vec3(0, 5, 0));
  floating.setUseGravity(false);
  Rigidbody& falling = crate(Vec3(5, 5, 0));
  steps(1);
  EXPECT_EQ(floating.velocity(), Vec3(0));
  EXPECT_NEAR(falling.velocity().y, -9.81f * kStep, 1e-5f);
  physics->setGravity(Vec3(0, -20, 0));
  // Taking the difference isolates the second step, showing that new gravity reaches a body that
  // already exists: -20 * 0.02 = -0.4.
  const float before = falling.velocity().y;
  steps(1);
  EXPECT_NEAR(falling.velocity().y - before, -20.0f * kStep, 1e-4f);
  EXPECT_EQ(floating.velocity(), Vec3(0));
}

TEST_F(PhysicsBodies, ForcesActForOneStep) {
  Rigidbody& body = crate(Vec3(0, 5, 0));
  body.setUseGravity(false);
  body.setMass(2);
  body.addForce(Vec3(0, 0, 100));  // 50 m/s^2 for one step
  steps(1);
  EXPECT_NEAR(body.velocity().z, 50.0f * kStep, 1e-5f);
  // The speed stays at 50 * 0.02 = 1 through a second step, since the force is dropped once it has
  // acted.
  steps(1);
  EXPECT_NEAR(body.velocity().z, 50.0f * kStep, 1e-5f);
  body.addForce(Vec3(0, 0, 3), engine::ForceMode::VelocityChange);
  // A velocity change ignores the mass of 2 and shows at once, without a step: 1 + 3 = 4.
  EXPECT_NEAR(body.velocity().z, 50.0f * kStep + 3.0f, 1e-5f);
}

TEST(PhysicsWithoutWorld, CollidersSayTheyAreIgnored) {
  // The capture has to exist before the collider is added, because the error is expected without
  // any tick.
  engine::LogCapture log;
  testing_support::TestWorld world;
  world.createObject("Lonely").addComponent<Collider>();
  EXPECT_TRUE(log.containsError("Collider on 'Lonely' ignored: the world has no PhysicsWorld"));
}

}  // namespace
