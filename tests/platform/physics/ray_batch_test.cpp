#include <gtest/gtest.h>

#include <cmath>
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

// A stretch of road as a rider's fan sees it: a slab, rails, coins (triggers), a ball, a
// capsule post, and two moving cars whose bodies carry a solid box and a wide trigger.
class RayBatchTest : public ::testing::Test {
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

  testing_support::TestWorld world;
  PhysicsWorld* physics = nullptr;
};

struct Settings {
  const char* what;
  std::uint32_t mask;
  bool triggers;
};

class RayBatchSameAnswers : public RayBatchTest, public ::testing::WithParamInterface<Settings> {};

TEST_P(RayBatchSameAnswers, AsTheWorldsOwnRayForEveryRayOfAFan) {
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
  batch.gather(*physics, lo, hi);
  ASSERT_GT(batch.size(), 0u);
  int hits = 0;
  for (const Vec3& e : ends) {
    // A rider looks past what it may ride through: from each hit, on along the same line.
    Vec3 from = eye;
    const Vec3 dir = glm::normalize(e - eye);
    float left = glm::length(e - eye);
    for (int hop = 0; hop < 8 && left > 0.0f; ++hop) {
      const auto want = physics->raycast(from, dir, left, GetParam().mask, GetParam().triggers);
      const auto got = batch.raycast(from, dir, left, GetParam().mask, GetParam().triggers);
      ASSERT_EQ(want.has_value(), got.has_value()) << "towards " << e.x << ", hop " << hop;
      if (!want) break;
      ++hits;
      EXPECT_EQ(got->collider, want->collider) << want->gameObject->name();
      EXPECT_NEAR(got->distance, want->distance, 1e-4f);
      EXPECT_NEAR(glm::length(got->normal - want->normal), 0.0f, 1e-4f);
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
