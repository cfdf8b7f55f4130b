#include <gtest/gtest.h>

#include <cstdio>

#include "app/EngineSetup.h"
#include "content/Content.h"
#include "content/RideStart.h"
#include "content/Testtrack.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "ride/AIControl.h"
#include "support/TestWorld.h"

namespace {

// The practice ground as `--ride testtrack` starts it, headless, ridden with the keyboard.
struct Track {
  testing_support::TestWorld world;
  AIControl* bike = nullptr;
  engine::Rigidbody* body = nullptr;

  Track() {
    app::installEngine(world, true);
    content::registerAll(world);
    EXPECT_TRUE(content::startRide(world, "testtrack"));
    engine::GameObject* o = world.findObject(content::kWheelbikeName);
    if (!o) return;
    bike = o->getComponent<AIControl>();
    body = o->getComponent<engine::Rigidbody>();
  }
  void seconds(double s) { world.seconds(s, 0.02); }
  engine::Vec3 position() const { return body->transform().position(); }
  float forwardSpeed() const { return glm::dot(body->velocity(), body->transform().forward()); }
};

TEST(Testtrack, LoadsThroughStartRideWithABikeOnItsWheels) {
  Track t;
  ASSERT_TRUE(t.bike && t.body);
  EXPECT_EQ(t.world.sceneHistory().back(), content::kTesttrackScene);
  t.seconds(1.0);
  EXPECT_TRUE(t.bike->wheels[0].collider->isGrounded());
  EXPECT_TRUE(t.bike->wheels[1].collider->isGrounded());
  EXPECT_NEAR(t.forwardSpeed(), 0.0f, 0.1f);
  EXPECT_GT(t.position().y, -0.05f);  // standing on the suspension, not on its box
}

TEST(Testtrack, ThrottleDrivesTheBikeForwardBrisklyAndTheBrakeStopsIt) {
  Track t;
  ASSERT_TRUE(t.bike);
  t.seconds(0.5);
  const engine::Vec3 start = t.position();
  t.world.input().setKey(engine::Key::UpArrow, true);
  t.seconds(3.0);
  const float after3 = t.forwardSpeed();
  std::printf("speed after 3 s: %.1f m/s (gear %d, %.0f rpm)\n", after3, t.bike->currentGear, t.bike->motorRPM);
  EXPECT_GT(after3, 10.0f);  // better than 0-36 km/h in 3 s
  EXPECT_GT(t.position().z - start.z, 10.0f);
  EXPECT_NEAR(t.position().x - start.x, 0.0f, 1.0f);  // straight ahead
  EXPECT_GE(t.bike->currentGear, 2);
  t.world.input().setKey(engine::Key::UpArrow, false);
  t.world.input().setKey(engine::Key::DownArrow, true);
  double stopping = 0.0;
  while (t.bike->speed > 1.0f && stopping < 10.0) {
    t.seconds(0.1);
    stopping += 0.1;
  }
  std::printf("stopped from %.1f m/s in %.1f s\n", after3, stopping);
  EXPECT_LT(stopping, after3 / 4.0);  // a deceleration of better than 4 m/s2
}

// The look of the ground changes nothing under the wheels: one flat box, tagged for the
// brake marks, carries the bike everywhere, over pad, kerbs, run-off and grass alike.
TEST(Testtrack, TheSurfaceIsOneFlatGroundUnderItsPaint) {
  Track t;
  engine::GameObject* ground = t.world.findObject("Ground");
  ASSERT_TRUE(ground);
  EXPECT_TRUE(ground->compareTag("street"));
  const auto colliders = ground->getComponents<engine::Collider>();
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_EQ(colliders[0]->size(), engine::Vec3(800.0f, 2.0f, 800.0f));
  EXPECT_EQ(colliders[0]->center(), engine::Vec3(0.0f, -1.0f, 0.0f));
  // Nothing the ground is dressed in collides.
  std::vector<engine::Transform*> open{&ground->transform()};
  int renderers = 0;
  while (!open.empty()) {
    engine::Transform* at = open.back();
    open.pop_back();
    if (at != &ground->transform()) {
      EXPECT_TRUE(at->gameObject().getComponents<engine::Collider>().empty()) << at->gameObject().name();
    }
    renderers += static_cast<int>(at->gameObject().getComponents<engine::MeshRenderer>().size());
    for (engine::Transform* child : at->children()) open.push_back(child);
  }
  EXPECT_GE(renderers, 4) << "asphalt, run-off, grass and marker posts";

  auto* physics = engine::PhysicsWorld::of(t.world);
  ASSERT_TRUE(physics);
  for (const float x : {-300.0f, -75.0f, -61.0f, -20.0f, 0.0f, 20.0f, 61.0f, 75.0f, 300.0f})
    for (const float z : {-300.0f, -61.0f, -20.0f, 250.0f, 331.0f, 350.0f}) {
      const auto hit = physics->raycast({x, 5.0f, z}, {0, -1, 0}, 10.0f);
      ASSERT_TRUE(hit) << x << ", " << z;
      EXPECT_EQ(hit->gameObject, ground) << x << ", " << z << " hit " << hit->gameObject->name();
      EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    }
}

TEST(Testtrack, SetsItsOwnSkyWithFogOfTheSameHorizon) {
  Track t;
  auto* renderer = t.world.subsystem<engine::Renderer>();
  ASSERT_TRUE(renderer);
  const engine::RenderSettings& look = renderer->settings();
  const engine::SkyGradient sky = content::testtrackSky();
  EXPECT_EQ(look.sky.top, sky.top);
  EXPECT_EQ(look.sky.horizon, sky.horizon);
  EXPECT_EQ(look.fog.colour, sky.horizon);
  EXPECT_GT(sky.top.b, sky.top.r + 0.3f) << "a blue sky";
  EXPECT_GT(look.fog.end, 400.0f);
  EXPECT_TRUE(look.sun);
}

TEST(Testtrack, SteeringTurnsAndLeansTheBike) {
  Track t;
  ASSERT_TRUE(t.bike);
  t.world.input().setKey(engine::Key::UpArrow, true);
  t.seconds(2.0);
  t.world.input().setKey(engine::Key::RightArrow, true);
  t.seconds(1.0);
  EXPECT_GT(t.body->transform().forward().x, 0.2f);  // heading round to the right
  EXPECT_LT(t.bike->MotorRotation, -2.0f);             // leaning into the turn
}

}  // namespace
