#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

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

constexpr float kStep = 0.02f;
constexpr float kSpeed = 10.0f;

// Drives a body the way the ride drives the bike: each physics step it keeps the fall speed,
// sets the forward speed, and writes the position back with the height held at or above the
// resting height, which teleports the body back onto the ground whenever it sank.
class GroundHugger : public engine::Component {
 public:
  explicit GroundHugger(float restY) : restY_(restY) {}
  int contactsBegun = 0;

 protected:
  void onPhysicsStep() override {
    Rigidbody& body = *gameObject().getComponent<Rigidbody>();
    body.setVelocity(Vec3(0.0f, body.velocity().y, kSpeed));
    Vec3 p = transform().position();
    p.y = std::max(p.y, restY_);
    transform().setPosition(p);
  }
  void onContactBegin(const engine::Collision&) override { ++contactsBegun; }

 private:
  float restY_;
};

struct RestCase {
  const char* name;
  Vec3 size;
  Vec3 center;
};
void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }

class PhysicsResting : public ::testing::TestWithParam<RestCase> {};

// Whether two faces exactly touching count as a contact used to come down to rounding, so a
// body put back exactly on the ground every step could fall through it for some box sizes.
TEST_P(PhysicsResting, BodyPutBackOnTheGroundEachStepRestsThere) {
  const RestCase& c = GetParam();
  testing_support::TestWorld world;
  PhysicsWorld& physics = world.addSubsystem<PhysicsWorld>();
  GameObject& ground = world.createObject("Ground");  // a long road slab, top at y = 0
  ground.addComponent<Collider>().setBox(Vec3(14.4f, 2.0f, 2002.0f), Vec3(0.0f, -1.0f, 1000.0f));

  const float restY = c.size.y * 0.5f - c.center.y;  // the box's bottom on the ground
  GameObject& bike = world.createObject("Bike");
  bike.transform().setPosition(Vec3(0.0f, restY + 1.0f, 10.0f));
  Rigidbody& body = bike.addComponent<Rigidbody>();
  body.setMass(200.0f);
  body.setConstraints(engine::kFreezeRotation);
  bike.addComponent<Collider>().setBox(c.size, c.center);
  auto& hugger = bike.addComponent<GroundHugger>(restY);

  for (int i = 0; i < 150; ++i) world.tick(kStep);

  EXPECT_NEAR(bike.transform().position().y, restY, 1e-3f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);  // gravity does not pile up
  EXPECT_GT(bike.transform().position().z, 10.0f + 0.9f * kSpeed * 150 * kStep);  // friction aside
  EXPECT_EQ(physics.touchingPairCount(), 1u);
  EXPECT_EQ(hugger.contactsBegun, 1);  // landed once, and never lifted off
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PhysicsResting,
    ::testing::Values(RestCase{"Bike", {0.7f, 1.4f, 2.1f}, {0.0f, 0.7f, 0.0f}},
                      RestCase{"SmallBike", {0.6f, 1.2f, 2.0f}, {0.0f, 0.6f, 0.0f}},
                      RestCase{"HalfBike", {0.35f, 0.7f, 1.05f}, {0.0f, 0.35f, 0.0f}},
                      RestCase{"DoubleBike", {1.4f, 2.8f, 4.2f}, {0.0f, 1.4f, 0.0f}},
                      RestCase{"OffCentre", {0.7f, 1.4f, 2.1f}, {0.2f, 0.9f, -0.3f}},
                      RestCase{"CentredCube", {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
                      RestCase{"FlatSlab", {3.0f, 0.1f, 3.0f}, {0.0f, 0.05f, 0.0f}}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

}  // namespace
