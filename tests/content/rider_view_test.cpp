#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Bikes.h"
#include "menus/Upgradepage.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Animator.h"
#include "platform/tween/Tweener.h"
#include "support/RideFixture.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;

// A ride with the game's own bikes and a camera rig as the ride scene builds it: the lens hangs
// from a mount under the rig.
struct RiderView {
  static constexpr double kStep = 0.02;
  testing_support::TestWorld world;
  engine::Camera* lens = nullptr;

  explicit RiderView(int bike) {
    testing_support::RideFixture::resetSwitchboard();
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
      engine::GameObject& rig = w.createObject("Camera rig");
      auto& follow = rig.addComponent<Camfollow>();
      engine::GameObject& mount = w.createObject("Lens mount", &rig.transform());
      lens = &w.createObject("Camera", &mount.transform()).addComponent<engine::Camera>();
      follow._Camobj = lens;
    });
    world.loadSceneNow("Ingame");
    world.frames(3, kStep);
  }
  ~RiderView() { Upgradepage::Bikeindexvalue = 0; }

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
