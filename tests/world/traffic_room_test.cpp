#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/EngineSetup.h"
#include "content/Content.h"
#include "content/RideStart.h"
#include "content/Vehicles.h"
#include "menus/Menupage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "ride/Gamecontrol.h"
#include "support/TestWorld.h"
#include "world/AIvehilcecontrol.h"
#include "world/Laneroom.h"
#include "world/MovingAICar.h"

using testing_support::TestWorld;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kForcedFrames = 5 * 60;  // the sanitizer build checks the first seconds only
#else
constexpr int kForcedFrames = 12 * 60;
#endif

// Where a vehicle's solid boxes (its body's and its ramp's) reach along and across the road.
struct Reach {
  float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minZ = minX, maxZ = -minX;

  void add(const engine::GameObject* part) {
    if (!part || !part->activeInHierarchy()) return;
    for (const engine::Collider* c : part->getComponents<engine::Collider>()) {
      if (c->isTrigger()) continue;
      for (const float sx : {-0.5f, 0.5f})
        for (const float sy : {-0.5f, 0.5f})
          for (const float sz : {-0.5f, 0.5f}) {
            const engine::Vec3 at = part->transform().transformPoint(c->center() + c->size() * engine::Vec3(sx, sy, sz));
            minX = std::min(minX, at.x);
            maxX = std::max(maxX, at.x);
            minZ = std::min(minZ, at.z);
            maxZ = std::max(maxZ, at.z);
          }
    }
  }
  static Reach of(const engine::GameObject& body) {
    Reach r;
    const auto* car = body.getComponent<MovingAICar>();
    r.add(car->Bodyobj.get());
    r.add(car->Rampobj.get());
    return r;
  }
  // Inside each other: along the road at all, across it by more than neighbouring lanes share.
  bool inside(const Reach& o) const {
    const float across = std::min(maxX, o.maxX) - std::max(minX, o.minX);
    return across > VehicleFootprint::kLaneLineShare && minZ < o.maxZ && o.minZ < maxZ;
  }
};

struct ForcedCase {
  const char* ride;
  int vehicles;
  std::uint64_t seed;
};

void PrintTo(const ForcedCase& c, std::ostream* os) { *os << c.ride << " with " << c.vehicles << ", seed " << c.seed; }

std::string caseName(const ::testing::TestParamInfo<ForcedCase>& info) {
  return std::string(info.param.ride) + "_" + std::to_string(info.param.vehicles) + "_seed" +
         std::to_string(info.param.seed);
}

// A ride with the game's own vehicles, the autopilot riding shielded, traffic pushed to its
// densest rate and topped up by one vehicle a frame while fewer than the case's count ride, as
// the fixed-traffic benchmark does: every vehicle that takes its place is checked against all
// the others standing then.
struct ForcedTraffic : ::testing::TestWithParam<ForcedCase> {
  TestWorld world;
  std::set<const engine::GameObject*> standing;
  int placed = 0;

  ForcedTraffic() {
    Gamecontrol::Intronow = true;
    Gamecontrol::Gamestopnow = false;
    Gamecontrol::Shieldedride = true;
    world.random().setSeed(GetParam().seed);
    app::installEngine(world, true);
    content::registerAll(world);
  }
  ~ForcedTraffic() override {
    Gamecontrol::Shieldedride = false;
    Menupage::Checkistwoway = false;
  }

  std::vector<const engine::GameObject*> active() const {
    std::vector<const engine::GameObject*> bodies;
    for (const auto& body : AIvehilcecontrol::Obj->Allvehiclesrigidbodies)
      if (body && body->gameObject().activeInHierarchy()) bodies.push_back(&body->gameObject());
    return bodies;
  }
  // Each vehicle that was not standing at the last look is new: none may stand inside it.
  void checkNewcomers() {
    const auto now = active();
    std::set<const engine::GameObject*> next(now.begin(), now.end());
    for (const engine::GameObject* body : now) {
      if (standing.count(body)) continue;
      ++placed;
      const Reach mine = Reach::of(*body);
      for (const engine::GameObject* other : now) {
        if (other == body) continue;
        EXPECT_FALSE(mine.inside(Reach::of(*other)))
            << body->name() << " placed at z " << body->transform().position().z << " x "
            << body->transform().position().x << " inside " << other->name() << " at z "
            << other->transform().position().z << " x " << other->transform().position().x;
      }
    }
    standing = std::move(next);
  }
};

}  // namespace

TEST_P(ForcedTraffic, NoVehicleIsPlacedInsideAnother) {
  const ForcedCase& c = GetParam();
  ASSERT_TRUE(content::startRide(world, c.ride));
  world.createObject("Autopilot").addComponent<app::Autopilot>();
  while (Gamecontrol::Intronow && world.clock().time() < 30.0) {
    world.frames(1);
    if (AIvehilcecontrol::Obj) checkNewcomers();
  }
  ASSERT_FALSE(Gamecontrol::Intronow);
  AIvehilcecontrol& spawner = *AIvehilcecontrol::Obj;
  for (int k = 0; k < 8; ++k) spawner.Moretraffic();  // to the floors of period and gap
  std::size_t most = 0;
  for (int frame = 0; frame < kForcedFrames; ++frame) {
    if (static_cast<int>(active().size()) < c.vehicles) {
      spawner.CreatePlayernow();
      checkNewcomers();
    }
    world.frames(1);
    checkNewcomers();
    most = std::max(most, active().size());
    if (HasFailure()) break;
  }
  EXPECT_GE(static_cast<int>(most), c.vehicles);
  EXPECT_GE(placed, c.vehicles);
}

INSTANTIATE_TEST_SUITE_P(CountsAndSeeds, ForcedTraffic,
                         ::testing::Values(ForcedCase{"twoway", 25, 1}, ForcedCase{"twoway", 50, 2},
                                           ForcedCase{"twoway", 100, 3}, ForcedCase{"twoway", 200, 1},
                                           ForcedCase{"twoway", 200, 4}, ForcedCase{"free", 25, 2},
                                           ForcedCase{"free", 50, 3}, ForcedCase{"free", 100, 1},
                                           ForcedCase{"free", 200, 2}, ForcedCase{"night", 100, 5}),
                         caseName);

namespace {

// Two of the game's vehicles, by template number, each at its place.
struct PairCase {
  const char* what;
  int a;
  engine::Vec3 atA;
  int b;
  engine::Vec3 atB;
  bool inside;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.what; }

struct VehiclePair : ::testing::TestWithParam<PairCase> {};

}  // namespace

TEST_P(VehiclePair, CountAsInsideEachOtherOnlyWhereTheirBoxesMeetBeyondALaneLine) {
  const PairCase& c = GetParam();
  TestWorld world;
  app::installEngine(world, true);
  content::registerVehicles(world);
  auto bodyAt = [&](int n, const engine::Vec3& at) -> const engine::GameObject& {
    engine::GameObject* root = world.instantiate("Prefabs/Vehicle" + std::to_string(n), at);
    return root->transform().child(0)->gameObject();
  };
  const VehicleFootprint a = VehicleFootprint::of(bodyAt(c.a, c.atA));
  const VehicleFootprint b = VehicleFootprint::of(bodyAt(c.b, c.atB));
  EXPECT_EQ(a.overlaps(b), c.inside);
  EXPECT_EQ(b.overlaps(a), c.inside);
}

// Saloon (1): 4.5 long, 1.85 wide. City bus (12): 11 long, 2.5 wide. Stunt ramp truck (14):
// 8 long, its ramp's tail reaching about 3 beyond its rear.
INSTANTIATE_TEST_SUITE_P(
    Layouts, VehiclePair,
    ::testing::Values(PairCase{"buses side by side in neighbouring lanes", 12, {0, 0, 0}, 12, {2, 0, 0}, false},
                      PairCase{"saloons a lane apart", 1, {-4, 0, 0}, 1, {-2, 0, 0}, false},
                      PairCase{"saloons 1.2 apart across", 1, {0, 0, 0}, 1, {1.2f, 0, 0}, true},
                      PairCase{"saloons nose into tail", 1, {0, 0, 0}, 1, {0, 0, 4.4f}, true},
                      PairCase{"saloons nose to tail, clear", 1, {0, 0, 0}, 1, {0, 0, 4.6f}, false},
                      PairCase{"a bus reaching into a saloon ahead", 12, {2, 0, 0}, 1, {2, 0, 7.5f}, true},
                      PairCase{"a saloon under a ramp's tail", 14, {2, 0, 0}, 1, {2, 0, -6.5f}, true},
                      PairCase{"a saloon clear of a ramp's tail", 14, {2, 0, 0}, 1, {2, 0, -9.5f}, false},
                      PairCase{"a ramp truck between lanes", 14, {1, 0, 0}, 1, {2, 0, 0}, true}));
