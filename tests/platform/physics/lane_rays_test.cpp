#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/LaneRays.h"
#include "support/TestWorld.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Vec3;

// A crowded stretch of road: a slab and rails, loose boxes and balls, some triggers, some on
// the layer traffic looks through, moving bodies carrying one or two boxes and a wide trigger,
// and pairs of boxes whose faces stand at the very same distance.
class LaneRaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    physics = &world.addSubsystem<PhysicsWorld>();
    world.random().setSeed(7);
    engine::Random& r = world.random();
    static constexpr std::array<const char*, 4> kTags{"AI", "Player", "Untagged", "Scoretrigger"};
    for (int i = 0; i < 40; ++i) {
      GameObject& o = world.createObject("Loose");
      o.setTag(kTags[static_cast<std::size_t>(r.randInt(0, 3))]);
      if (r.randInt(0, 4) == 0) o.setLayer(14);
      o.transform().setPosition({r.randReal(-5.0f, 5.0f), r.randReal(0.0f, 1.6f), r.randReal(0.0f, 80.0f)});
      auto& c = o.addComponent<Collider>();
      if (r.randInt(0, 2) == 0) c.setSphere(r.randReal(0.2f, 0.8f));
      else c.setBox({r.randReal(0.3f, 2.5f), r.randReal(0.3f, 1.5f), r.randReal(0.3f, 6.0f)});
      c.setTrigger(r.randInt(0, 3) == 0);
    }
    for (int i = 0; i < 8; ++i) {
      GameObject& body = world.createObject("Car");
      body.transform().setPosition({-4.0f + 2.0f * static_cast<float>(i % 5), 0.0f, 10.0f * static_cast<float>(i)});
      auto& rb = body.addComponent<engine::Rigidbody>();
      rb.setUseGravity(false);
      rb.setVelocity({0.0f, 0.0f, i % 2 ? 20.0f : -20.0f});
      part(body, "Shell", i % 3 ? "AI" : "Untagged", 0, {1.8f, 1.4f, 4.0f}, {0.0f, 0.85f, 0.0f});
      if (i % 4 == 0) part(body, "Cab", "AI", 0, {1.8f, 1.0f, 1.5f}, {0.0f, 0.5f, 3.0f});
      part(body, "Score", "Scoretrigger", 14, {20.0f, 1.2f, 1.0f}, {0.0f, 0.75f, 0.0f}).setTrigger(true);
    }
    box("Road", {0.0f, -1.0f, 40.0f}, {14.0f, 2.0f, 120.0f});
    for (const float x : {-6.5f, 6.5f}) box("Rail", {x, 0.5f, 40.0f}, {0.3f, 1.6f, 120.0f}).setLayer(13);
    // Overlapping, with their far faces level, one short and one long, in both orders: a ray
    // coming back along the road meets both at the very same distance.
    for (const float z : {30.0f, 60.0f}) {
      const bool longFirst = z > 40.0f;
      box("Twin", {0.0f, 0.8f, longFirst ? z - 1.0f : z}, {1.2f, 1.0f, longFirst ? 3.0f : 1.0f});
      box("Twin", {0.3f, 0.8f, longFirst ? z : z - 1.0f}, {1.2f, 1.0f, longFirst ? 1.0f : 3.0f}).setTag("AI");
    }
  }

  // A box riding on a body.
  Collider& part(GameObject& body, const char* name, const char* tag, int layer, Vec3 size, Vec3 centre) {
    GameObject& o = world.createObject(name, &body.transform());
    o.setTag(tag);
    o.setLayer(layer);
    auto& c = o.addComponent<Collider>();
    c.setBox(size, centre);
    return c;
  }
  GameObject& box(const char* name, Vec3 at, Vec3 size) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<Collider>().setBox(size);
    return o;
  }

  // Rays as traffic casts them (short, past one layer) and as the chase camera looks down the
  // road (long, for one layer only), both ways along the road, over a grid of lanes and
  // heights, with and without triggers: each answers exactly as the world's own cast.
  void checkRays(const char* when) {
    struct Sight {
      float length;
      std::uint32_t mask;
      int atLeast;  // hits over the grid
    };
    for (const Sight& s : {Sight{5.0f, ~(1u << 14), 1000}, Sight{50.0f, 1u << 14, 100}}) checkRays(when, s.length, s.mask, s.atLeast);
  }
  void checkRays(const char* when, float length, std::uint32_t mask, int atLeast) {
    engine::LaneRays& lanes = physics->laneRays();
    int hits = 0;
    for (float x = -6.0f; x <= 6.0f; x += 0.3f)
      for (const float y : {0.3f, 0.8f, 1.4f})
        for (float z = -5.0f; z <= 90.0f; z += 1.5f)
          for (const float dz : {1.0f, -1.0f})
            for (const bool triggers : {true, false}) {
              const Vec3 from(x, y, z);
              const Vec3 ahead(0.0f, 0.0f, dz);
              const auto want = physics->raycast(from, ahead, length, mask, triggers);
              const auto got = lanes.raycast(from, ahead, length, mask, triggers);
              ASSERT_EQ(got.has_value(), want.has_value()) << when << ": from " << x << "," << y << "," << z;
              if (!want) continue;
              ++hits;
              ASSERT_EQ(got->collider, want->collider) << when << ": from " << x << "," << y << "," << z;
              ASSERT_EQ(got->distance, want->distance);
              ASSERT_EQ(got->point, want->point);
              ASSERT_EQ(got->normal, want->normal);
            }
    EXPECT_GT(hits, atLeast) << when << ", rays of " << length;
  }

  testing_support::TestWorld world;
  PhysicsWorld* physics = nullptr;
};

}  // namespace

TEST_F(LaneRaysTest, EveryRayAnswersAsTheWorldsOwnCastAsBodiesMoveAndThingsChange) {
  world.frames(2);
  checkRays("at the start");
  world.frames(20);  // the bodies drive on
  checkRays("after driving");

  // Edits between steps: a layer changed, a body put elsewhere by its setter, a collider
  // switched off, another moved by hand.
  int edited = 0;
  world.forEachComponent<Collider>([&](Collider& c) {
    GameObject& o = c.gameObject();
    const int n = edited++;
    if (n % 7 == 0) o.setLayer(o.layer() == 14 ? 0 : 14);
    if (n % 11 == 0 && !o.transform().parent()) o.transform().setPosition(o.transform().position() + Vec3(0.0f, 0.0f, 3.0f));
    if (n % 13 == 0) c.setEnabled(false);
  });
  world.forEachComponent<engine::Rigidbody>([&](engine::Rigidbody& rb) { rb.setPosition(rb.position() + Vec3(1.0f, 0.0f, 7.0f)); });
  physics->syncTransforms();
  checkRays("after the edits");
  world.frames(5);
  checkRays("after more steps");
}

TEST_F(LaneRaysTest, ThingsMadeOrMovedBetweenRaysAreSeenAtOnce) {
  world.frames(2);
  engine::LaneRays& lanes = physics->laneRays();
  const std::size_t before = lanes.size();
  const Vec3 from(0.0f, 0.8f, 500.0f);
  EXPECT_FALSE(lanes.raycast(from, {0.0f, 0.0f, 1.0f}, 5.0f));
  GameObject& late = box("Late", {0.0f, 0.8f, 503.0f}, Vec3(1.0f));
  EXPECT_EQ(lanes.size(), before + 1);
  auto hit = lanes.raycast(from, {0.0f, 0.0f, 1.0f}, 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &late);
  EXPECT_FLOAT_EQ(hit->distance, 2.5f);
  EXPECT_FALSE(lanes.raycast(from, {0.0f, 0.0f, 1.0f}, 2.0f));  // short of it
  EXPECT_FALSE(lanes.raycast(from, {0.0f, 0.0f, -1.0f}, 5.0f));  // the other way
  EXPECT_FALSE(lanes.raycast(from, {0.0f, 0.0f, 0.0f}, 5.0f));   // no direction: no ray

  late.transform().setPosition({0.0f, 0.8f, 504.0f});  // a static collider moved by hand
  physics->syncTransforms();
  hit = lanes.raycast(from, {0.0f, 0.0f, 1.0f}, 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 3.5f);
  late.setActive(false);
  EXPECT_FALSE(lanes.raycast(from, {0.0f, 0.0f, 1.0f}, 5.0f));

  // A box whose body goes stays where it is, static from then on; given a body again it moves
  // with it. Each is seen at once.
  GameObject& carried = box("Carried", {0.0f, 0.8f, 503.0f}, Vec3(1.0f));
  auto& body = carried.addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  body.setKinematic(true);
  const auto distance = [&] {
    const auto h = lanes.raycast(from, {0.0f, 0.0f, 1.0f}, 5.0f);
    return h && h->gameObject == &carried ? h->distance : -1.0f;
  };
  EXPECT_FLOAT_EQ(distance(), 2.5f);
  body.setEnabled(false);
  EXPECT_FLOAT_EQ(distance(), 2.5f);
  carried.transform().setPosition({0.0f, 0.8f, 504.0f});
  physics->syncTransforms();
  EXPECT_FLOAT_EQ(distance(), 3.5f);
  body.setEnabled(true);
  carried.transform().setPosition({0.0f, 0.8f, 502.0f});
  physics->syncTransforms();
  EXPECT_FLOAT_EQ(distance(), 1.5f);
}
