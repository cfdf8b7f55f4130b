#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TaggedColliders.h"
#include "support/TestWorld.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Vec3;

bool tagged(const std::optional<engine::RaycastHit>& hit) {
  return hit && (hit->gameObject->compareTag("AI") || hit->gameObject->compareTag("Player"));
}

// A crowded stretch of road: loose boxes and balls, tagged and not, some triggers, some on
// the layer traffic looks through, and moving bodies carrying tagged and untagged children.
class TaggedCollidersTest : public ::testing::Test {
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
      GameObject& shell = world.createObject("Shell", &body.transform());
      shell.setTag(i % 3 ? "AI" : "Untagged");
      shell.addComponent<Collider>().setBox({1.8f, 1.4f, 4.0f}, {0.0f, 0.85f, 0.0f});
      if (i % 4 == 0) {
        GameObject& cab = world.createObject("Cab", &body.transform());
        cab.setTag("AI");
        cab.addComponent<Collider>().setBox({1.8f, 1.0f, 1.5f}, {0.0f, 0.5f, 3.0f});
      }
    }
  }

  // Rays as traffic casts them, both ways along the road, over a grid of lanes and heights;
  // checks that none the index rules out hits a tagged collider. Returns how many it ruled out.
  int checkRays(const char* when) {
    engine::TaggedColliders& index = physics->taggedColliders({"AI", "Player"});
    int ruledOut = 0;
    int total = 0;
    for (float x = -5.5f; x <= 5.5f; x += 0.5f)
      for (const float y : {0.3f, 0.8f, 1.4f})
        for (float z = -5.0f; z <= 90.0f; z += 1.5f)
          for (const float dz : {1.0f, -1.0f}) {
            const Vec3 from(x, y, z);
            const Vec3 ahead(0.0f, 0.0f, dz);
            const auto hit = physics->raycast(from, ahead, 5.0f, ~(1u << 14));
            const bool may = index.mayMeet(from, ahead, 5.0f);
            ++total;
            if (!may) ++ruledOut;
            if (tagged(hit) && !may) ADD_FAILURE() << when << ": ruled out a ray from " << x << "," << y << "," << z
                                                   << " that hits " << hit->gameObject->name();
          }
    EXPECT_GT(ruledOut, total / 4) << when << ": the index should spare most rays";
    return ruledOut;
  }

  testing_support::TestWorld world;
  PhysicsWorld* physics = nullptr;
};

}  // namespace

TEST_F(TaggedCollidersTest, NoRayItRulesOutHitsATaggedColliderAsBodiesMoveAndThingsChange) {
  world.frames(2);
  checkRays("at the start");
  world.frames(20);  // the bodies drive on
  checkRays("after driving");

  // Edits between steps: a tag given, one taken away, a body put elsewhere by its setter, a
  // collider switched off, another moved by hand.
  int edited = 0;
  world.forEachComponent<Collider>([&](Collider& c) {
    GameObject& o = c.gameObject();
    const int n = edited++;
    if (n % 7 == 0) o.setTag(o.compareTag("AI") ? "Untagged" : "AI");
    if (n % 11 == 0 && !o.transform().parent()) o.transform().setPosition(o.transform().position() + Vec3(0.0f, 0.0f, 3.0f));
    if (n % 13 == 0) c.setEnabled(false);
  });
  world.forEachComponent<engine::Rigidbody>([&](engine::Rigidbody& rb) { rb.setPosition(rb.position() + Vec3(1.0f, 0.0f, 7.0f)); });
  physics->syncTransforms();
  checkRays("after the edits");
  world.frames(5);
  checkRays("after more steps");
}

TEST_F(TaggedCollidersTest, ARayReachingOnlyUntaggedThingsOrNothingIsRuledOut) {
  world.frames(2);
  engine::TaggedColliders& index = physics->taggedColliders({"AI", "Player"});
  EXPECT_GT(index.size(), 5u);
  EXPECT_FALSE(index.mayMeet({0.0f, 0.8f, 500.0f}, {0.0f, 0.0f, 1.0f}, 5.0f));  // far past everything
  EXPECT_FALSE(index.mayMeet({0.0f, 0.8f, 10.0f}, {0.0f, 0.0f, 0.0f}, 5.0f));   // no direction: no ray
  GameObject& bare = world.createObject("Bare");
  bare.transform().setPosition({0.0f, 0.8f, 503.0f});
  bare.addComponent<Collider>().setBox(Vec3(1.0f));
  EXPECT_FALSE(index.mayMeet({0.0f, 0.8f, 500.0f}, {0.0f, 0.0f, 1.0f}, 5.0f));
  bare.setTag("Player");
  EXPECT_TRUE(index.mayMeet({0.0f, 0.8f, 500.0f}, {0.0f, 0.0f, 1.0f}, 5.0f));
  EXPECT_FALSE(index.mayMeet({0.0f, 0.8f, 500.0f}, {0.0f, 0.0f, 1.0f}, 2.0f));  // short of it
  EXPECT_FALSE(index.mayMeet({0.0f, 0.8f, 500.0f}, {0.0f, 0.0f, -1.0f}, 5.0f));  // the other way
}
