/*
 * Rides the practice ground without a window, with simulated keys and clicks, and checks what
 * comes of it: speed, braking, lean, the ground's collider, the sky and the pause page. A Track
 * starts the ride in its constructor and looks up the bike and its body, which stay null if that
 * fails, so the riding tests assert on them first. Its helpers then advance time in 0.02 s frames,
 * so input set between calls is seen by the next frame run. The pause test has one body, run once
 * for each PauseWay, which supplies the functions that pause and resume.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "app/EngineSetup.h"
#include "content/Content.h"
#include "content/RideStart.h"
#include "content/Testtrack.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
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
    // EXPECT, because the ASSERT macros return from the function they stand in and cannot be used
    // in a constructor.
    EXPECT_TRUE(content::startRide(world, "testtrack"));
    engine::GameObject* o = world.findObject(content::kWheelbikeName);
    if (!o) return;
    bike = o->getComponent<AIControl>();
    body = o->getComponent<engine::Rigidbody>();
  }
  void seconds(double s) { world.seconds(s, 0.02); }
  // Press and release get a frame each, so a second tap of the same key is a new press. A tap
  // therefore costs 0.04 s of frame time.
  void tap(engine::Key key) {
    world.input().setKey(key, true);
    world.frames(1, 0.02);
    world.input().setKey(key, false);
    world.frames(1, 0.02);
  }
  // The button bound to the operation, when a finger on the screen reaches it.
  engine::Button* reachable(const char* operation) {
    // The walk goes on after a match; testing found first keeps the earliest button and ignores
    // later ones.
    engine::Button* found = nullptr;
    world.forEachComponent<engine::Button>([&](engine::Button& b) {
      if (!found && b.isBoundTo(operation, std::nullopt) && engine::UiSystem::of(world).reaches(b)) found = &b;
    });
    return found;
  }
  // A frame runs whether or not a button was found, so the click has had time to act before the
  // caller checks. False means no reachable button had the operation.
  bool click(const char* operation) {
    engine::Button* b = reachable(operation);
    if (b) b->click();
    world.frames(1, 0.02);
    return b != nullptr;
  }
  engine::Vec3 position() const { return body->transform().position(); }
  // Signed speed along the bike's own nose: sideways sliding adds nothing and rolling backwards
  // gives a negative value.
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
  // Lets the bike settle on its suspension, so that the start position is not taken while it is
  // still dropping.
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
  // The 10 s cap keeps a brake that does nothing from hanging the test. Time is counted in 0.1 s
  // steps, so the result is rounded up by as much as one step.
  while (t.bike->speed > 1.0f && stopping < 10.0) {
    t.seconds(0.1);
    stopping += 0.1;
  }
  std::printf("stopped from %.1f m/s in %.1f s\n", after3, stopping);
  // The limit grows with the speed reached: from 20 m/s the bike has 5 s to stop.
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
  // Two units thick and centred one below the origin, the box has its top at y = 0 and reaches 400
  // units each way, which takes in all the ray points below.
  EXPECT_EQ(colliders[0]->size(), engine::Vec3(800.0f, 2.0f, 800.0f));
  EXPECT_EQ(colliders[0]->center(), engine::Vec3(0.0f, -1.0f, 0.0f));
  // Nothing the ground is dressed in collides.
  std::vector<engine::Transform*> open{&ground->transform()};
  int renderers = 0;
  // Depth-first walk with its own stack. The ground itself is left out of the collider check, as
  // its one box is counted above, but its renderers are counted with the rest.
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
      // The ray runs from y = 5 to y = -5, so a collider raised above the ground would be hit
      // first and fail the object check.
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
  // With fog and horizon the same colour, distant ground fades into the sky without a visible
  // edge.
  EXPECT_EQ(look.fog.colour, sky.horizon);
  EXPECT_GT(sky.top.b, sky.top.r + 0.3f) << "a blue sky";
  EXPECT_GT(look.fog.end, 400.0f);
  EXPECT_TRUE(look.sun);
}

TEST(Testtrack, SteeringTurnsAndLeansTheBike) {
  Track t;
  ASSERT_TRUE(t.bike);
  // The throttle stays held through the turn, so the bike is under power while it steers.
  t.world.input().setKey(engine::Key::UpArrow, true);
  t.seconds(2.0);
  t.world.input().setKey(engine::Key::RightArrow, true);
  t.seconds(1.0);
  // For a level bike that set off along z, 0.2 is a heading change of about 11.5 degrees.
  EXPECT_GT(t.body->transform().forward().x, 0.2f);  // heading round to the right
  EXPECT_LT(t.bike->MotorRotation, -2.0f);             // leaning into the turn
}

// The practice ground is left as a ride is: paused by its button, Escape, the pause key or the
// window losing the focus, resumed by the same key or RESUME, and its pause page leads to the
// menu. Paused, the bike stands still.
struct PauseWay {
  const char* name;
  // Plain function pointers: the lambdas given for them can capture nothing and must work through
  // the Track they are handed.
  void (*pause)(Track&);
  void (*resume)(Track&);
};

// gtest finds this by argument-dependent lookup and prints the name in failure messages instead of
// the struct's raw bytes.
void PrintTo(const PauseWay& way, std::ostream* os) { *os << way.name; }

void resumeButton(Track& t) { EXPECT_TRUE(t.click("Hidepauseset")); }

class TesttrackPause : public ::testing::TestWithParam<PauseWay> {};

TEST_P(TesttrackPause, PausesStillResumesAndLeadsToTheMenu) {
  const PauseWay way = GetParam();
  Track t;
  ASSERT_TRUE(t.bike);
  ASSERT_TRUE(t.reachable("Showpauseset")) << "the pause button shows while riding";
  // Never released in this test: the bike must stand still with the throttle open, and pull away
  // again after resuming without a new key press.
  t.world.input().setKey(engine::Key::UpArrow, true);
  t.seconds(2.0);
  way.pause(t);
  EXPECT_EQ(t.world.clock().timeScale(), 0.0f);
  ASSERT_TRUE(t.reachable("Hidepauseset") && t.reachable("Homeclicked")) << "the pause page shows";
  EXPECT_FALSE(t.reachable("Showpauseset")) << "the page covers the pause button";
  const float z = t.position().z;
  // Frames still run here; it is the zero time scale that must hold the bike.
  t.seconds(1.0);
  EXPECT_FLOAT_EQ(t.position().z, z) << "the bike waits";
  way.resume(t);
  EXPECT_EQ(t.world.clock().timeScale(), 1.0f);
  EXPECT_FALSE(t.reachable("Hidepauseset"));
  t.seconds(0.5);
  EXPECT_GT(t.position().z, z + 1.0f) << "the ride goes on";

  // A second pause shows that resuming left the ride pausable, and opens the page that the menu
  // button is on.
  way.pause(t);
  ASSERT_TRUE(t.click("Homeclicked"));
  t.world.frames(3, 0.02);
  EXPECT_EQ(t.world.scene().name, "Menu");
  // The pause had set the scale to 0; leaving for the menu has to restore it, or the menu would
  // run with its time stopped.
  EXPECT_EQ(t.world.clock().timeScale(), 1.0f);
}

// The last argument makes each way's name the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, TesttrackPause,
    ::testing::Values(
        PauseWay{"escape", [](Track& t) { t.tap(engine::Key::Escape); }, [](Track& t) { t.tap(engine::Key::Escape); }},
        PauseWay{"pauseKey", [](Track& t) { t.tap(engine::Key::P); }, [](Track& t) { t.tap(engine::Key::P); }},
        PauseWay{"button", [](Track& t) { EXPECT_TRUE(t.click("Showpauseset")); }, resumeButton},
        PauseWay{"focusLost",
                 [](Track& t) {
                   // No matching call with false follows, so the ride has to stay paused until the
                   // button resumes it.
                   t.world.applicationPause(true);
                   t.world.frames(1, 0.02);
                 },
                 resumeButton}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
