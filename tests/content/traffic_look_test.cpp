#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/Pickups.h"
#include "content/Vehicles.h"
#include "content/VehiclesModel.h"
#include "content/VehiclesPaint.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"
#include "world/Checkbooster.h"
#include "world/Coinset.h"
#include "world/MovingAICar.h"
#include "world/Policelights.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct Box3 {
  Vec3 lo{1e9f}, hi{-1e9f};
  void take(const Vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  void take(const Box3& b) {
    take(b.lo);
    take(b.hi);
  }
  Vec3 size() const { return hi - lo; }
};

// Where a renderer's triangles lie, in the space of `frame` (a vehicle's body, a coin).
Box3 drawnBounds(const engine::MeshRenderer& r, const engine::Transform& frame) {
  const engine::Mat4 toFrame = glm::inverse(frame.worldMatrix()) * r.transform().worldMatrix();
  Box3 box;
  for (const engine::Vertex& v : r.mesh()->vertices()) box.take(Vec3(toFrame * engine::Vec4(v.position, 1.0f)));
  return box;
}

void eachRenderer(const GameObject& o, const std::function<void(const engine::MeshRenderer&)>& visit) {
  if (const auto* r = o.getComponent<engine::MeshRenderer>()) visit(*r);
  for (const engine::Transform* child : o.transform().children()) eachRenderer(child->gameObject(), visit);
}

const engine::MeshRenderer* named(const GameObject& o, const std::string& name) {
  const engine::MeshRenderer* found = nullptr;
  eachRenderer(o, [&](const engine::MeshRenderer& r) {
    if (!found && r.gameObject().name() == name) found = &r;
  });
  return found;
}

// Where a finish is drawn on a vehicle: its own renderers, or its colour of a palette part.
struct Drawn {
  Box3 at;
  int parts = 0;
  bool glows = true;
};
Drawn finishDrawn(const GameObject& vehicle, content::VehicleFinish finish) {
  using content::VehiclesPaint;
  const auto own = VehiclesPaint::finish(finish);
  const auto palette = VehiclesPaint::groupMaterial(VehiclesPaint::group(finish));
  const engine::Vec2 uv = VehiclesPaint::paletteUv(finish);
  Drawn d;
  eachRenderer(vehicle, [&](const engine::MeshRenderer& r) {
    if (r.material() != own && r.material() != palette) return;
    const engine::Mat4 toFrame = glm::inverse(vehicle.transform().worldMatrix()) * r.transform().worldMatrix();
    bool any = false;
    for (const engine::Vertex& v : r.mesh()->vertices())
      if (r.material() == own || glm::length(v.uv - uv) < 1e-4f) {
        d.at.take(Vec3(toFrame * engine::Vec4(v.position, 1.0f)));
        any = true;
      }
    d.parts += any;
    d.glows = d.glows && (!any || r.material()->emissive());
  });
  return d;
}

Box3 colliderBounds(const GameObject& bodyobj) {
  Box3 box;
  for (const auto* c : bodyobj.getComponents<engine::Collider>()) {
    box.take(c->center() - c->size() * 0.5f);
    box.take(c->center() + c->size() * 0.5f);
  }
  return box;
}

struct TrafficWorld {
  testing_support::TestWorld world;
  TrafficWorld() { content::registerVehicles(world); }
  MovingAICar& make(int number) {
    GameObject& root = *world.instantiate("Prefabs/Vehicle" + std::to_string(number), {0.0f, 0.0f, 30.0f * number});
    return *root.transform().child(0)->gameObject().getComponent<MovingAICar>();
  }
};

class VehicleLook : public testing::TestWithParam<int> {};

// Lamps glow, sit at the ends of the body, one each side, where the lights shine from.
TEST_P(VehicleLook, LampsGlowAtBothEndsWhereTheLightsAre) {
  TrafficWorld t;
  MovingAICar& car = t.make(GetParam());
  const engine::Transform& body = car.transform();
  const Box3 solid = colliderBounds(*car.Bodyobj);
  for (const auto finish : {content::VehicleFinish::Headlamp, content::VehicleFinish::Taillamp}) {
    const bool front = finish == content::VehicleFinish::Headlamp;
    SCOPED_TRACE(front ? "head lamps" : "tail lamps");
    const Drawn lamps = finishDrawn(car.gameObject(), finish);
    ASSERT_GT(lamps.parts, 0);
    EXPECT_TRUE(lamps.glows);
    const Box3& at = lamps.at;
    if (front) {
      EXPECT_GT(at.hi.z, solid.hi.z - 0.1f);
    } else {
      EXPECT_LT(at.lo.z, solid.lo.z + 0.1f);
    }
    EXPECT_LT(at.size().z, 0.3f);  // on the end, not along the flanks
    EXPECT_LT(at.lo.x, -0.4f);     // a pair, left and right
    EXPECT_GT(at.hi.x, 0.4f);
    EXPECT_LT(at.hi.y, 1.4f);
    EXPECT_GT(at.lo.y, 0.3f);
  }
  // The brake lights and the night glow come from the tail lamps.
  const Box3 tail = finishDrawn(car.gameObject(), content::VehicleFinish::Taillamp).at;
  for (const auto& brake : car.Brakelights) {
    const Vec3 p = Vec3(glm::inverse(body.worldMatrix()) * engine::Vec4(brake->transform().position(), 1.0f));
    EXPECT_NEAR(p.y, (tail.lo.y + tail.hi.y) * 0.5f, 0.2f);
    EXPECT_LT(std::abs(p.z - tail.lo.z), 0.5f);
    EXPECT_TRUE(std::abs(p.x) > 0.3f && std::abs(p.x) < tail.hi.x + 0.1f) << p.x;
  }
}

// Four wheels stand on the road under the body, inside its collider, and stay round about
// their axles while they spin.
TEST_P(VehicleLook, WheelsStandOnTheRoadInsideTheBodyAndTurnTrue) {
  TrafficWorld t;
  MovingAICar& car = t.make(GetParam());
  const engine::Transform& body = car.transform();
  const Box3 solid = colliderBounds(*car.Bodyobj);
  const auto& info = content::vehicleCatalogue()[static_cast<std::size_t>(GetParam() - 1)];
  const float half = content::VehiclesModel::shape(info.kind).length * 0.5f;
  const std::pair<engine::Ref<GameObject>*, Vec3> wheels[] = {
      {&car.FrontwheelL, {-1, 0, 1}}, {&car.FrontwheelR, {1, 0, 1}}, {&car.RearwheelL, {-1, 0, -1}}, {&car.RearwheelR, {1, 0, -1}}};
  for (const auto& [wheel, corner] : wheels) {
    SCOPED_TRACE((*wheel)->name());
    const engine::MeshRenderer* tyre = named(**wheel, "Tyre");
    ASSERT_NE(tyre, nullptr);
    for (int turn = 0; turn < 4; ++turn) {
      const Box3 at = drawnBounds(*tyre, body);
      EXPECT_NEAR(at.lo.y, 0.0f, 0.02f) << "after " << turn * 35 << " degrees";
      EXPECT_GE(at.lo.x, solid.lo.x - 0.02f);
      EXPECT_LE(at.hi.x, solid.hi.x + 0.02f);
      EXPECT_GE(at.lo.z, -half);  // a ramp truck's collider leaves its ramp (and rear wheels) free
      EXPECT_LE(at.hi.z, half);
      EXPECT_GT((at.lo.x + at.hi.x) * corner.x, 0.0f);
      EXPECT_GT((at.lo.z + at.hi.z) * corner.z, 0.0f);
      EXPECT_NEAR(at.size().y, at.size().z, 0.05f);  // round, seen from the side
      (*wheel)->transform().rotateLocal({35.0f, 0.0f, 0.0f});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, VehicleLook, testing::Range(1, content::kVehicleCount + 1));

// Traffic is drawn in few pieces that every vehicle of a kind, and every vehicle's wheels,
// share, so the renderer draws them in a handful of batches.
TEST(TrafficLook, VehiclesShareTheirMeshesAndStayLight) {
  TrafficWorld t;
  std::set<const engine::Mesh*> tyres, rims;
  for (int n = 1; n <= content::kVehicleCount; ++n) {
    SCOPED_TRACE(n);
    MovingAICar& a = t.make(n);
    MovingAICar& b = t.make(n);
    std::vector<const engine::Mesh*> meshesA, meshesB;
    std::size_t triangles = 0;
    eachRenderer(a.gameObject(), [&](const engine::MeshRenderer& r) {
      meshesA.push_back(r.mesh().get());
      triangles += r.mesh()->triangleCount();
      if (r.gameObject().name() == "Tyre") tyres.insert(r.mesh().get());
      if (r.gameObject().name() == "Rim") rims.insert(r.mesh().get());
    });
    eachRenderer(b.gameObject(), [&](const engine::MeshRenderer& r) { meshesB.push_back(r.mesh().get()); });
    EXPECT_EQ(meshesA, meshesB);
    EXPECT_LE(meshesA.size(), 26u);
    EXPECT_LE(triangles, 3500u);
  }
  EXPECT_EQ(tyres.size(), 1u);
  EXPECT_EQ(rims.size(), 1u);
}

// Glass and paint catch the light; a taxi's sign glows on its roof.
TEST(TrafficLook, GlassShinesAndSignsGlow) {
  TrafficWorld t;
  for (int n = 1; n <= content::kVehicleCount; ++n) {
    MovingAICar& car = t.make(n);
    const engine::MeshRenderer* glass = named(car.gameObject(), "Glass");
    ASSERT_NE(glass, nullptr) << n;
    EXPECT_GT(glass->material()->specular(), 0.5f);
    EXPECT_FALSE(glass->material()->emissive());
    for (const auto& paint : car.CarBodyMaterial) EXPECT_GT(paint->specular(), 0.0f);
    const auto& info = content::vehicleCatalogue()[static_cast<std::size_t>(n - 1)];
    const Drawn sign = finishDrawn(car.gameObject(), content::VehicleFinish::TaxiSign);
    EXPECT_EQ(sign.parts > 0, info.taxiSign) << n;
    if (info.taxiSign) {
      EXPECT_TRUE(sign.glows);
      EXPECT_GT(sign.at.lo.y, content::VehiclesModel::shape(info.kind).height);  // on the roof
    }
  }
}

struct PickupWorld {
  testing_support::TestWorld world;
  PickupWorld() { content::registerPickups(world); }
};

// A coin faces along the road, so the rider sees its face, and turns about the upright, so
// it flashes edge-on and back; its star stands proud of both faces; it fits its trigger.
TEST(PickupLook, CoinsFaceTheRiderAndTurnAboutTheUpright) {
  PickupWorld p;
  Coinset& set = *p.world.instantiate("Coinset", Vec3(0.0f))->getComponent<Coinset>();
  ASSERT_TRUE(set.Allcoins.front()->activeSelf());
  GameObject& coin = *set.Allcoins.front();
  const engine::MeshRenderer* disc = named(coin, "Disc");
  const engine::MeshRenderer* inside = named(coin, "Face");
  const engine::MeshRenderer* star = named(coin, "Star");
  ASSERT_TRUE(disc && inside && star);
  const Box3 face = drawnBounds(*disc, coin.transform());
  EXPECT_LT(face.size().z, 0.3f * face.size().x);
  EXPECT_NEAR(face.size().x, face.size().y, 0.02f);
  EXPECT_LE(face.size().x * 0.5f, coin.getComponent<engine::Collider>()->radius());

  // Half the face's thickness, away from the rim; the star stands out beyond it.
  float faceHalf = 0.0f;
  const engine::Mat4 toCoin = glm::inverse(coin.transform().worldMatrix()) * inside->transform().worldMatrix();
  for (const engine::Vertex& v : inside->mesh()->vertices()) {
    const Vec3 at(toCoin * engine::Vec4(v.position, 1.0f));
    if (glm::length(Vec3(at.x, at.y - 0.5f * (face.lo.y + face.hi.y), 0.0f)) < face.size().x * 0.25f)
      faceHalf = std::max(faceHalf, std::abs(at.z - 0.5f * (face.lo.z + face.hi.z)));
  }
  const Box3 proud = drawnBounds(*star, coin.transform());
  EXPECT_GT(faceHalf, 0.0f);
  EXPECT_GT(proud.size().z * 0.5f, faceHalf + 0.005f);
  EXPECT_LT(proud.size().z, face.size().z);

  p.world.seconds(0.25);  // a quarter of its turn: edge-on to the road
  const Box3 edge = drawnBounds(*disc, coin.transform());
  EXPECT_LT(edge.size().x, 0.3f * edge.size().z);
  EXPECT_NEAR(edge.lo.y, face.lo.y, 0.02f);
}

// What a pickup box shows fits inside the trigger it is taken by, and the two looks differ
// in what they are made of.
TEST(PickupLook, ABoxShowsWhatItGivesWithinItsTrigger) {
  PickupWorld p;
  GameObject& root = *p.world.instantiate("Booster", Vec3(0.0f));
  auto& box = *root.getComponent<Checkbooster>();
  const auto* trigger = root.getComponent<engine::Collider>();
  std::set<const engine::Material*> looks[2];
  int i = 0;
  for (GameObject* look : {box.Boosterobj.get(), box.Magnetobj.get()}) {
    ASSERT_NE(look, nullptr);
    Box3 all;
    eachRenderer(*look, [&](const engine::MeshRenderer& r) {
      all.take(drawnBounds(r, root.transform()));
      looks[i].insert(r.material().get());
    });
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(all.lo[axis], trigger->center()[axis] - trigger->size()[axis] * 0.5f) << look->name();
      EXPECT_LE(all.hi[axis], trigger->center()[axis] + trigger->size()[axis] * 0.5f) << look->name();
    }
    EXPECT_GE(looks[i].size(), 2u);
    ++i;
  }
  std::vector<const engine::Material*> shared;
  std::set_intersection(looks[0].begin(), looks[0].end(), looks[1].begin(), looks[1].end(), std::back_inserter(shared));
  EXPECT_TRUE(shared.empty());
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Unreadable model files cost the traffic and the pickups their looks, not the ride: each
// vehicle stands in with its body, wheels, lamps and sirens, each coin and box with a plain
// look, and they all still move as they should.
TEST(TrafficLook, UnreadableFilesAreStoodInFor) {
  const fs::path root = fs::path(testing::TempDir()) / ("lanesplit-traffic-models-" + std::to_string(getpid()));
  fs::create_directories(root / "models");
  std::ofstream(root / "models" / content::VehiclesModel::kWheelFile) << "not a model";
  ::setenv("LANESPLIT_DATA_DIR", root.c_str(), 1);
  engine::LogCapture log;
  TrafficWorld t;
  content::registerPickups(t.world);
  t.world.addSubsystem<engine::PhysicsWorld>();
  std::vector<MovingAICar*> cars;
  for (int n = 1; n <= content::kVehicleCount; ++n) cars.push_back(&t.make(n));
  GameObject& set = *t.world.instantiate("Coinset", {0.0f, 0.0f, 600.0f});
  GameObject& box = *t.world.instantiate("Booster", {0.0f, 1.0f, 650.0f});
  ::unsetenv("LANESPLIT_DATA_DIR");
  EXPECT_TRUE(log.containsError(content::VehiclesModel::kWheelFile));
  for (MovingAICar* car : cars) {
    SCOPED_TRACE(car->gameObject().name());
    ASSERT_TRUE(car->CarBody);
    EXPECT_NE(car->CarBody->getComponent<engine::MeshRenderer>(), nullptr);
    for (const auto* wheel : {&car->FrontwheelL, &car->FrontwheelR, &car->RearwheelL, &car->RearwheelR}) {
      ASSERT_TRUE(*wheel);
      EXPECT_NE(named(**wheel, "Tyre"), nullptr);
    }
    for (const char* lamps : {"Headlamps", "Taillamps"}) {
      const auto* r = named(car->gameObject(), lamps);
      ASSERT_NE(r, nullptr) << lamps;
      EXPECT_TRUE(r->material()->emissive());
    }
    if (auto* flash = car->gameObject().getComponent<Policelights>()) {
      EXPECT_TRUE(flash->Redlight && flash->Bluelight);
    }
  }
  EXPECT_NE(named(set, "Disc"), nullptr);
  auto& shows = *box.getComponent<Checkbooster>();
  EXPECT_TRUE(shows.Boosterobj && shows.Magnetobj);
  t.world.frames(30, 0.02);  // wheels turn, sirens flash, coins and boxes spin
  fs::remove_all(root);
}

}  // namespace
