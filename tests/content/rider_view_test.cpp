#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Bikes.h"
#include "content/RideScene.h"
#include "platform/render/ParticleEffect.h"
#include "menus/Upgradepage.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Animator.h"
#include "platform/tween/Tweener.h"
#include "support/RideFixture.h"
#include "support/TestWorld.h"
#include "world/CreateAIplayer.h"
#include "content/BikeWheels.h"
#include "content/RiderPose.h"
#include "content/RivalKit.h"

namespace {

using engine::Vec3;

// A ride with the game's own bikes and a camera rig as the ride scene builds it: the lens hangs
// from a mount under the rig.
struct RiderView {
  static constexpr double kStep = 0.02;
  testing_support::TestWorld world;
  engine::Camera* lens = nullptr;

  explicit RiderView(int bike, bool race = false, bool night = false) {
    testing_support::RideFixture::resetSwitchboard();
    Menupage::IsMultiplayer = race;
    Menupage::Nightmode = night;
    Upgradepage::Bikeindexvalue = bike - 1;
    world.addSubsystem<engine::PhysicsWorld>();
    world.addSubsystem<engine::Tweener>();
    content::registerBikes(world);
    world.registerScene("Ingame", 2, [this](engine::World& w) {
      engine::GameObject& ground = w.createObject("Road");
      ground.setTag("Base");
      ground.addComponent<engine::Collider>().setBox({20.0f, 1.0f, 200000.0f}, {0.0f, -0.5f, 0.0f});
      w.createObject("HUD").addComponent<UIcontrol>();
      w.createObject("Spawn").addComponent<Createplayer>();
      engine::GameObject& start = w.createObject("Race start");
      start.transform().setPosition({2.0f, 0.0f, 10.0f});
      start.addComponent<CreateAIplayer>();
      engine::GameObject& rig = w.createObject("Camera rig");
      auto& follow = rig.addComponent<Camfollow>();
      engine::GameObject& mount = w.createObject("Lens mount", &rig.transform());
      lens = &w.createObject("Camera", &mount.transform()).addComponent<engine::Camera>();
      follow._Camobj = lens;
    });
    world.loadSceneNow("Ingame");
    world.frames(3, kStep);
  }
  ~RiderView() {
    Upgradepage::Bikeindexvalue = 0;
    testing_support::RideFixture::resetSwitchboard();
  }

  Gamecontrol& bike() { return *Gamecontrol::Obj; }

  // Every drawn part of the rider that holds the lens: helmet, visor, torso, limbs.
  std::vector<std::string> partsHolding(const Vec3& point) {
    std::vector<std::string> inside;
    std::function<void(engine::Transform&)> visit = [&](engine::Transform& t) {
      if (auto* r = t.gameObject().getComponent<engine::MeshRenderer>(); r && r->mesh()) {
        const Vec3 local = t.inverseTransformPoint(point);
        const engine::Bounds& b = r->mesh()->bounds();
        if (glm::all(glm::greaterThan(local, b.min)) && glm::all(glm::lessThan(local, b.max)))
          inside.push_back(t.gameObject().name());
      }
      for (int i = 0; i < t.childCount(); ++i) visit(*t.child(i));
    };
    if (engine::GameObject* rider = world.findObject("Rider")) visit(rider->transform());
    return inside;
  }
};

}  // namespace

// The rider's own view sees the bar and both hands on it, and the road far ahead.
TEST(RiderView, TheOpeningViewShowsTheBarTheHandsAndTheRoadAhead) {
  for (const int bike : {1, 2, 3, 4, 5}) {  // one bike of each style
    SCOPED_TRACE(bike);
    RiderView v(bike);
    ASSERT_NE(v.lens, nullptr);
    const float aspect = 4.0f / 3.0f;  // the narrowest screen
    const engine::Mat4 clip = v.lens->projectionMatrix(aspect) * v.lens->viewMatrix();
    // Well inside the picture, not just at its edge.
    auto onScreen = [&](const Vec3& p, float margin = 0.0f) {
      const engine::Vec4 c = clip * engine::Vec4(p, 1.0f);
      return c.w > 0.0f && std::abs(c.x / c.w) < 1.0f - margin && std::abs(c.y / c.w) < 1.0f - margin;
    };
    for (const char* part : {"GloveLeft", "GloveRight", "Crossbar"}) {
      engine::GameObject* o = v.world.findObject(part);
      ASSERT_NE(o, nullptr) << part;
      EXPECT_TRUE(onScreen(o->transform().position(), 0.2f)) << part;
    }
    const Vec3 at = v.bike().transform().position();
    EXPECT_TRUE(onScreen(at + Vec3(0.0f, 0.0f, 20.0f))) << "the road 20 ahead";
    const auto inside = v.partsHolding(v.lens->transform().position());
    EXPECT_TRUE(inside.empty()) << inside.front();
  }
}

// In every view and through a whole jump, the lens stays outside the rider's body.
TEST(RiderView, TheCameraNeverEntersTheRiderInAnyViewOrJump) {
  RiderView v(4);
  for (int view = 0; view < 4; ++view) {
    for (int step = 0; step < 30; ++step) {  // settles into the view
      v.world.tick(RiderView::kStep);
    }
    v.bike().Carjumpanim->setTrigger("Jump");  // what a ramp sets
    v.bike().IsInAir = true;
    v.bike()._Bikerigidbody->setVelocity({0.0f, 12.0f, v.bike().speed});
    for (int step = 0; step < 80; ++step) {
      v.world.tick(RiderView::kStep);
      const auto inside = v.partsHolding(v.lens->transform().position());
      EXPECT_TRUE(inside.empty()) << "view value " << Camfollow::Obj->Camviewvalue << ", step " << step << ": inside "
                                  << inside.front();
      if (!inside.empty()) break;
    }
    Camfollow::Obj->Checkcamveiew();  // the VIEW button
  }
}

// The boost's streaks frame the picture: none of them crosses the middle, where the road is.
TEST(RiderView, TheBoostStreaksFrameTheViewAndLeaveTheRoadClear) {
  testing_support::TestWorld world;
  engine::GameObject& lens = world.createObject("Camera");
  auto& camera = lens.addComponent<engine::Camera>();
  camera.fieldOfView = 40.0f;
  engine::GameObject& effect = content::buildBoosterEffect(world, lens);
  effect.setActive(true);
  world.seconds(1.0);
  for (const float aspect : {16.0f / 9.0f, 4.0f / 3.0f}) {
    const engine::Mat4 clip = camera.projectionMatrix(aspect) * camera.viewMatrix();
    int seen = 0, all = 0;
    world.forEachComponent<engine::ParticleEffect>([&](engine::ParticleEffect& p) {
      for (const auto& particle : p.particles()) {
        ++all;
        const engine::Vec3 at = p.worldSpace ? particle.position : p.transform().transformPoint(particle.position);
        const engine::Vec4 c = clip * engine::Vec4(at, 1.0f);
        if (c.w <= 0.0f) continue;
        const float x = c.x / c.w, y = c.y / c.w;
        if (std::abs(x) > 1.0f || std::abs(y) > 1.0f) continue;  // off the picture
        ++seen;
        EXPECT_FALSE(std::abs(x) < 0.6f && std::abs(y) < 0.6f) << "a streak at " << x << ", " << y;
      }
    });
    EXPECT_GT(seen, 5) << "the streaks show, of " << all;
  }
}

// At speed the wind streams past: a puff keeps its place in the world, so the faster the
// ride, the sooner it comes up to the lens and leaves the picture; none stands still on it.
TEST(RiderView, TheBoostWindStreamsPastTheLensAtSpeed) {
  for (const float speed : {0.0f, 40.0f}) {
    SCOPED_TRACE(speed);
    testing_support::TestWorld world;
    engine::GameObject& lens = world.createObject("Camera");
    lens.addComponent<engine::Camera>().fieldOfView = 40.0f;
    content::buildBoosterEffect(world, lens).setActive(true);
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 60; ++frame) {
      lens.transform().setPosition(lens.transform().position() + engine::Vec3(0.0f, 0.0f, speed * dt));
      world.frames(1, dt);
    }
    int puffs = 0;
    world.forEachComponent<engine::ParticleEffect>([&](engine::ParticleEffect& p) {
      for (const auto& puff : p.particles()) {
        ++puffs;
        // Ahead of the lens by what is left of the emitter's distance after the ride (and the
        // puff's own drift back) has closed on it since it was given off.
        const float ahead = puff.position.z - lens.transform().position().z;
        EXPECT_NEAR(ahead, content::kWindAhead - (speed + 6.0f) * puff.age, p.spawnRadius + 0.1f)
            << "a puff of age " << puff.age;
      }
    });
    EXPECT_GT(puffs, 20);
  }
}

// The wheels roll with the distance ridden; the rider hangs into a turn and stands in a jump.
TEST(RiderView, WheelsRollAndTheRiderMovesWithTheRide) {
  RiderView v(1);
  auto& wheels = *v.bike().gameObject().getComponent<content::BikeWheels>();
  auto& pose = *v.world.findObject("Rider")->getComponent<content::RiderPose>();
  ASSERT_EQ(wheels.wheels.size(), 2u);
  for (const auto& w : wheels.wheels) EXPECT_EQ(w.parts.size(), 4u);
  engine::GameObject* tyre = v.world.findObject("RearWheel");
  const engine::Quat before = tyre->transform().localRotation();
  const float z0 = v.bike().transform().position().z, turned0 = wheels.turned(0);
  v.world.frames(10, RiderView::kStep);
  const float ridden = v.bike().transform().position().z - z0;
  ASSERT_GT(ridden, 1.0f);
  EXPECT_NEAR(std::fmod(wheels.turned(0) - turned0 + 6.2831853f, 6.2831853f),
              std::fmod(ridden / wheels.wheels[0].radius, 6.2831853f), 0.2f);
  EXPECT_GT(glm::angle(glm::inverse(before) * tyre->transform().localRotation()), 0.1f);

  struct Case {
    float steer;
    bool inAir;
  };
  for (const Case c : {Case{1.0f, false}, Case{-1.0f, false}, Case{0.0f, true}}) {
    Gamecontrol::Rightlean = c.steer > 0.0f;  // the steering buttons held
    Gamecontrol::Leftlean = c.steer < 0.0f;
    v.bike().IsInAir = c.inAir;
    v.world.frames(75, RiderView::kStep);
    EXPECT_NEAR(pose.lean(), content::RiderPose::kHangOff * c.steer, 0.5f);
    EXPECT_NEAR(pose.air(), c.inAir ? 1.0f : 0.0f, 0.05f);
  }
  Gamecontrol::Rightlean = Gamecontrol::Leftlean = false;
}

// In a race the computer rider wears the bright kit, lit at night, with a marker over it while
// it is far ahead; the player's own bike shows none of it.
TEST(RiderView, TheRivalStandsOutDayAndNight) {
  for (const bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    RiderView v(1, true, night);
    ASSERT_TRUE(AIcontrol::Obj);
    auto& rival = *AIcontrol::Obj->gameObject().getComponent<content::RivalKit>();
    auto& own = *v.bike().gameObject().getComponent<content::RivalKit>();
    EXPECT_TRUE(rival.isRival());
    EXPECT_TRUE(rival.livery->activeInHierarchy());
    EXPECT_EQ(rival.nightLight->activeInHierarchy(), night);
    EXPECT_FALSE(own.isRival());
    EXPECT_FALSE(own.livery->activeInHierarchy());
    EXPECT_FALSE(own.marker->activeInHierarchy());
    const float playerZ = v.bike().transform().position().z;
    for (const float ahead : {10.0f, 200.0f, -20.0f}) {
      AIcontrol::Obj->transform().setPosition({2.0f, 0.0f, playerZ + ahead});
      v.world.frames(1, RiderView::kStep);
      EXPECT_EQ(rival.marker->activeInHierarchy(), ahead > content::RivalKit::kMarkFrom) << ahead;
    }
  }
}
