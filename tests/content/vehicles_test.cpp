/*
 * Checks the traffic vehicles as the rest of the game meets them: the parts and tags each prefab
 * carries, the shape of the ramps, how they drive once spawned, and that nothing on them scrapes
 * the road. The structural checks go through the fields of MovingAICar and compare them with the
 * catalogue entry of the same number, while the shape checks cast rays into the physics world.
 * These tests build single vehicles in a VehicleWorld; the driving test uses a ride fixture and
 * the spawner instead.
 */
#include "content/Vehicles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Look.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "support/RideFixture.h"
#include "world/AIvehilcecontrol.h"
#include "world/MovingAICar.h"
#include "world/Policelights.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A world with physics and the vehicle prefabs registered. The world has to stay the first member,
// since the physics reference is taken from it.
struct VehicleWorld {
  testing_support::TestWorld world;
  engine::PhysicsWorld& physics = world.addSubsystem<engine::PhysicsWorld>();
  VehicleWorld() { content::registerVehicles(world); }

  // Takes a catalogue number from 1 up and returns the root of the new vehicle.
  GameObject& make(int number, const Vec3& at = Vec3(0.0f)) {
    return *world.instantiate("Prefabs/Vehicle" + std::to_string(number), at);
  }
};

// Looks for the very same material object in the library's list, so a copy with equal colours does
// not count.
bool bent(const std::shared_ptr<engine::Material>& m) {
  const auto& all = content::Look::materials();
  return std::find(all.begin(), all.end(), m) != all.end();
}

// Every renderer under `o` draws with a material the world curve bends.
void expectAllBent(const GameObject& o) {
  if (auto* r = o.getComponent<engine::MeshRenderer>()) {
    EXPECT_TRUE(bent(r->material())) << o.name();
  }
  for (engine::Transform* child : o.transform().children()) expectAllBent(child->gameObject());
}

}  // namespace

TEST(VehiclesTest, EveryTemplateCarriesTheBodyTheSpawnerAndTheBehaviourExpect) {
  VehicleWorld v;
  int ramps = 0, heavies = 0, sirens = 0;
  for (int n = 1; n <= content::kVehicleCount; ++n) {
    SCOPED_TRACE(n);
    const content::VehicleInfo& info = content::vehicleCatalogue()[static_cast<std::size_t>(n - 1)];
    // Spaced 100 apart along z, because the earlier vehicles stay in the world while the next ones
    // are checked.
    GameObject& root = v.make(n, {0.0f, 0.0f, 100.0f * n});
    ASSERT_GT(root.transform().childCount(), 0);
    // The rigidbody and the behaviour sit on the root's first child, not on the root, so the order
    // of the children matters.
    GameObject& body = root.transform().child(0)->gameObject();
    ASSERT_NE(body.getComponent<engine::Rigidbody>(), nullptr);
    auto* car = body.getComponent<MovingAICar>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Myrigidbody.get(), body.getComponent<engine::Rigidbody>());

    ASSERT_TRUE(car->Bodyobj);
    EXPECT_EQ(car->Bodyobj->layer(), 12);
    EXPECT_EQ(car->Bodyobj->tag(), "AI");
    const auto colliders = car->Bodyobj->getComponents<engine::Collider>();
    ASSERT_FALSE(colliders.empty());
    // Starts far below any real value, so the first collider sets it. Each collider reaches to its
    // centre plus half its length: a centre at z = 0.5 with a size of 4 gives 2.5.
    float front = -1e9f;
    for (const auto* c : colliders) {
      EXPECT_FALSE(c->isTrigger());
      front = std::max(front, c->center().z + c->size().z * 0.5f);
    }

    ASSERT_TRUE(car->Scoretriggerobj);
    EXPECT_EQ(car->Scoretriggerobj->tag(), "Scoretrigger");
    const auto* score = car->Scoretriggerobj->getComponent<engine::Collider>();
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->isTrigger());
    EXPECT_GE(score->size().x, 18.0f);  // across the whole road from any lane
    // Heavy vehicles are marked by the name of their score trigger, so renaming that object breaks
    // the match with the catalogue.
    const bool heavy = car->Scoretriggerobj->name().find("Heavy") != std::string::npos;
    EXPECT_EQ(heavy, info.heavy);
    heavies += heavy;

    ASSERT_TRUE(car->Raycastobj);
    EXPECT_GT(car->Raycastobj->transform().localPosition().z, front);  // clear of its own body

    ASSERT_TRUE(car->CarBody);
    ASSERT_NE(car->CarBody->getComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_GE(car->CarBodyMaterial.size(), 3u);
    for (const auto& m : car->CarBodyMaterial) {
      EXPECT_TRUE(bent(m));
      EXPECT_NE(m->mainTexture(), nullptr);
    }
    for (const auto* wheel : {&car->FrontwheelL, &car->FrontwheelR, &car->RearwheelL, &car->RearwheelR})
      EXPECT_TRUE(*wheel);
    EXPECT_GE(car->Brakelights.size(), 2u);
    EXPECT_TRUE(car->Nightmodeobj);
    EXPECT_NE(car->Nightmodeobj->getComponentInChildren<engine::Light>(true), nullptr);
    EXPECT_TRUE(car->Thisaudio);
    // Checked both ways: a vehicle with a siren needs the sound and the lights, and one without
    // must have neither.
    EXPECT_EQ(static_cast<bool>(car->Siresound), info.siren);
    EXPECT_EQ(body.getComponent<Policelights>() != nullptr, info.siren);
    sirens += info.siren;
    expectAllBent(root);

    EXPECT_EQ(static_cast<bool>(car->Rampobj), info.ramp);
    if (car->Rampobj) {
      ++ramps;
      EXPECT_EQ(car->Rampobj->tag(), "Ramp");
      const auto* deck = car->Rampobj->getComponent<engine::Collider>();
      ASSERT_NE(deck, nullptr);
      EXPECT_FALSE(deck->isTrigger());
    }
  }
  // The checks above only compare with the catalogue's flags and would also pass if no vehicle had
  // any. These totals make sure that each kind exists.
  EXPECT_GE(ramps, 2);
  EXPECT_GE(heavies, 4);
  EXPECT_GE(sirens, 1);
}

// Dropping rays onto a ramp truck from above, from behind it to its cab: the ramp rises
// steadily from the road to a lip above the cab, and nothing tagged "AI" lies on its path.
TEST(VehiclesTest, ARampRisesFromTheRoadToALipAboveTheCab) {
  VehicleWorld v;
  for (int n = 1; n <= content::kVehicleCount; ++n) {
    if (!content::vehicleCatalogue()[static_cast<std::size_t>(n - 1)].ramp) continue;
    SCOPED_TRACE(n);
    GameObject& root = v.make(n, {0.0f, 0.0f, 50.0f});
    // The frame and the sync bring the colliders to where the vehicle stands before rays are cast
    // at them.
    v.world.frames(1);
    v.physics.syncTransforms();
    // The height of the ramp at the last accepted hit, and the highest point of the body met so
    // far.
    float last = 0.0f, cabTop = 0.0f;
    bool climbed = false;
    // The vehicle stands at z = 50 and faces +z, so the rays start 20 behind it and walk towards
    // its cab in steps of 0.25.
    for (float z = 30.0f; z < 70.0f; z += 0.25f) {
      const auto hit = v.physics.raycast({0.0f, 10.0f, z}, {0.0f, -1.0f, 0.0f}, 20.0f);
      if (!hit) continue;
      if (hit->gameObject->compareTag("Ramp")) {
        // Keeps the lip's height once the ramp is past it: after hits at 0.3, 0.9 and 1.5, one at
        // 0.2 is skipped and last stays 1.5. The millimetre allows for rounding on a level
        // stretch.
        if (hit->point.y < last - 1e-3f) continue;  // the square-cut end below the lip
        if (!climbed) {
          // Only the first hit on the ramp is held to this: it has to begin low enough to ride
          // onto.
          EXPECT_LT(hit->point.y, 0.6f) << z;
        }
        climbed = true;
        last = hit->point.y;
      } else if (hit->gameObject->compareTag("AI")) {
        // Body met before the ramp would stand in the way of a rider coming from behind.
        if (!climbed) ADD_FAILURE() << "the body sticks out behind the ramp at z " << z;
        cabTop = std::max(cabTop, hit->point.y);
      }
    }
    EXPECT_TRUE(climbed);
    EXPECT_GT(last, cabTop);
    // The next ramp vehicle is put in the same place, so this one has to go first.
    v.world.destroy(root);
  }
}

TEST(VehiclesTest, TheRealTrafficDrivesInARide) {
  testing_support::RideFixture ride;
  content::registerVehicles(ride.world);
  // Starts listening after the registration, so only lines logged from the spawner's creation
  // onwards are judged.
  engine::LogCapture log;
  auto& spawner = ride.world.createObject("Spawner").addComponent<AIvehilcecontrol>();
  ride.steps(2);
  ride.world.seconds(3.0, testing_support::RideFixture::kStep);
  ASSERT_EQ(spawner.Allvehilces.size(), 10u);
  for (const auto& body : spawner.Allvehiclesrigidbodies) {
    ASSERT_TRUE(body);
    // After three seconds each vehicle still moves at 20 along the road and has neither sunk nor
    // been lifted, so none is caught on the ground or on another.
    EXPECT_NEAR(body->velocity().z, 20.0f, 1e-3f);
    EXPECT_NEAR(body->transform().position().y, 0.0f, 1e-4f);
  }
  for (const auto& line : log.lines()) {
    if (line.text == "is popup showing : False") continue;  // an error-level line on purpose
    EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
  }
}

TEST(VehiclesTest, NothingSolidOfAVehicleDragsOnTheRoad) {
  // A collider reaching down to the road slab catches on the joint between two road pieces
  // and holds the vehicle (and the queue behind it) there for good.
  VehicleWorld v;
  for (int n = 1; n <= content::kVehicleCount; ++n) {
    SCOPED_TRACE(n);
    v.make(n, {0.0f, 0.0f, 100.0f * n});
    v.world.frames(1);
    // Five rays run along the road just 0.02 above it, from 10 behind the vehicle to 10 ahead. For
    // n = 3 they go from z = 290 to 310, far from the neighbours at 200 and 400.
    for (const float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
      const auto hit = v.physics.raycast({x, 0.02f, 100.0f * n - 10.0f}, {0.0f, 0.0f, 1.0f}, 20.0f,
                                         engine::PhysicsWorld::kAllLayers, false);
      // The message is put together only on a failure, when there is a hit to describe; it names
      // the part and where it was struck.
      EXPECT_FALSE(hit) << "at x " << x << ": " << (hit && hit->gameObject ? hit->gameObject->name() : "") << " y " << (hit ? hit->point.y : 0) << " z " << (hit ? hit->point.z : 0) << " d " << (hit ? hit->distance : 0) << " body y " << (hit && hit->gameObject ? hit->gameObject->transform().position().y : 0);
    }
  }
}
