#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayBatch.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::RayBatch;
using engine::Vec3;

struct Settings {
  const char* what;
  std::uint32_t mask;
  bool triggers;
};

// A stretch of road as a rider's fan sees it: a slab, rails, coins (triggers), a ball, a
// capsule post, two moving cars whose bodies carry a solid box and a wide trigger, and the
// rider's own body round the eye.
class RayBatchTest : public ::testing::TestWithParam<Settings> {
 protected:
  void SetUp() override {
    physics = &world.addSubsystem<PhysicsWorld>();
    box("Road", {0.0f, -0.5f, 40.0f}, {14.0f, 1.0f, 100.0f});
    for (const float x : {-6.5f, 6.5f}) box("Rail", {x, 0.5f, 40.0f}, {0.3f, 1.2f, 100.0f}).setLayer(13);
    for (int i = 0; i < 6; ++i) {
      GameObject& coin = world.createObject("Coin");
      coin.transform().setPosition({-3.0f + 1.2f * static_cast<float>(i), 0.8f, 8.0f + 4.0f * static_cast<float>(i)});
      auto& c = coin.addComponent<Collider>();
      c.setSphere(0.4f);
      c.setTrigger(true);
    }
    GameObject& post = world.createObject("Post");
    post.transform().setPosition({2.5f, 1.0f, 30.0f});
    post.addComponent<Collider>().setCapsule(0.3f, 2.0f);
    GameObject& ball = world.createObject("Ball");
    ball.transform().setPosition({-1.0f, 0.8f, 50.0f});
    ball.addComponent<Collider>().setSphere(0.7f);
    for (const float x : {-2.0f, 2.0f}) car(x, x < 0.0f ? 20.0f : 42.0f);
    box("Bike", {0.5f, 0.6f, 0.2f}, {0.6f, 1.0f, 1.8f});
    for (int i = 0; i < 20; ++i) world.tick(1.0 / 60.0);  // the cars drive on
  }

  GameObject& box(const std::string& name, Vec3 at, Vec3 size) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<Collider>().setBox(size);
    return o;
  }
  void car(float x, float z) {
    GameObject& body = world.createObject("Car");
    body.transform().setPosition({x, 0.0f, z});
    auto& rb = body.addComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rb.setKinematic(true);
    GameObject& shell = world.createObject("Shell", &body.transform());
    shell.addComponent<Collider>().setBox({1.8f, 1.4f, 4.0f}, {0.0f, 0.85f, 0.0f});
    GameObject& score = world.createObject("Score", &body.transform());
    score.setLayer(14);
    auto& trigger = score.addComponent<Collider>();
    trigger.setBox({20.0f, 1.2f, 1.0f}, {0.0f, 0.75f, 0.0f});
    trigger.setTrigger(true);
    body.transform().translate({0.0f, 0.0f, 3.0f});
  }

  // The fan of rays from the eye, each looking past what it hits, through the batch and the world.
  void castFan(bool told);

  testing_support::TestWorld world;
  PhysicsWorld* physics = nullptr;
};

using RayBatchSameAnswers = RayBatchTest;

// Told the eye or not, and looking past each hit by the plain cast or by the one told what it
// passed, the batch answers as the world does.
TEST_P(RayBatchSameAnswers, AsTheWorldsOwnRayForEveryRayOfAFan) {
  for (const bool told : {false, true}) {
    SCOPED_TRACE(told ? "told the eye and what each hop passed" : "plain");
    castFan(told);
  }
}

void RayBatchTest::castFan(bool told) {
  const Vec3 eye(0.5f, 0.8f, 0.0f);
  std::vector<Vec3> ends;
  for (int i = -14; i <= 14; ++i) ends.push_back({static_cast<float>(i) * 1.3f, 0.8f, 70.0f});
  for (const float x : {-8.0f, 8.0f}) ends.push_back({x, 0.8f, 0.0f});
  ends.push_back({0.5f, -2.0f, 10.0f});  // down onto the road
  Vec3 lo = eye, hi = eye;
  for (const Vec3& e : ends) {
    lo = glm::min(lo, e);
    hi = glm::max(hi, e);
  }
  RayBatch batch;
  batch.gather(*physics, lo, hi, told ? std::optional<Vec3>(eye) : std::nullopt);
  ASSERT_GT(batch.size(), 0u);
  int hits = 0;
  const Settings& settings = GetParam();
  for (const Vec3& e : ends) {
    // A rider looks past what it may ride through: from each hit, on along the same line.
    Vec3 from = eye;
    const Vec3 dir = glm::normalize(e - eye);
    float left = glm::length(e - eye);
    const Collider* passed = nullptr;
    for (int hop = 0; hop < 8 && left > 0.0f; ++hop) {
      const auto want = physics->raycast(from, dir, left, settings.mask, settings.triggers);
      const auto got = told && passed ? batch.raycastPast(*passed, from, dir, left, settings.mask, settings.triggers)
                                      : batch.raycast(from, dir, left, settings.mask, settings.triggers);
      ASSERT_EQ(want.has_value(), got.has_value()) << "towards " << e.x << ", hop " << hop;
      if (!want) break;
      ++hits;
      EXPECT_EQ(got->collider, want->collider) << want->gameObject->name();
      EXPECT_NEAR(got->distance, want->distance, 1e-4f);
      EXPECT_NEAR(glm::length(got->normal - want->normal), 0.0f, 1e-4f);
      passed = want->collider;
      from = want->point + dir * 0.05f;
      left -= want->distance + 0.05f;
    }
  }
  EXPECT_GT(hits, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RayBatchSameAnswers,
    ::testing::Values(Settings{"Everything", PhysicsWorld::kAllLayers, true},
                      Settings{"SolidOnly", PhysicsWorld::kAllLayers, false},
                      Settings{"NotTheScoreLayer", PhysicsWorld::kAllLayers & ~(1u << 14), true},
                      Settings{"RailsAlone", 1u << 13, true}),
    [](const ::testing::TestParamInfo<Settings>& info) { return std::string(info.param.what); });

}  // namespace
