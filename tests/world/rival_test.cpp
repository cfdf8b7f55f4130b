#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "content/Content.h"
#include "platform/core/Random.h"
#include "platform/physics/Collision.h"
#include "support/RideFixture.h"
#include "world/CreateAIplayer.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::RideFixture;

namespace {

constexpr int kTrafficLayer = 12;

// The HUD of these races, noting when the race-decided step is asked for instead of running it.
class FinishWatch : public UIcontrol {
 public:
  std::vector<double> decidedAt;
  void Decided() { decidedAt.push_back(world().clock().time()); }
  const engine::Operations& operations() const override {
    static const engine::Operations ops({engine::op("ShowmultiplayerLevelfinished", &FinishWatch::Decided)},
                                        &UIcontrol::operations());
    return ops;
  }
};

// Counts the rider's contacts with traffic.
class Bumps : public engine::Component {
 public:
  int count = 0;

 protected:
  void onContactBegin(const engine::Collision& c) override {
    if (c.colliderObject && c.colliderObject->compareTag("AI")) ++count;
  }
};

// A bike as the templates build it, reduced to what the computer rider moves and casts from.
GameObject& standInBike(engine::World& w) {
  GameObject& bike = w.createObject("Stand-in bike");
  bike.setTag("Player");
  bike.addComponent<engine::Rigidbody>().setMass(200.0f);
  bike.addComponent<engine::Collider>().setBox({0.7f, 1.4f, 2.1f}, {0.0f, 0.7f, 0.0f});
  bike.addComponent<Gamecontrol>();
  auto& rider = bike.addComponent<AIcontrol>();
  GameObject& chassis = w.createObject("Chassis", &bike.transform());
  rider.Chasisobj = &chassis;
  rider.Carbody = &w.createObject("Body", &chassis.transform());
  GameObject& flame = w.createObject("Nitroeffect", &bike.transform());
  flame.setActive(false);
  rider.Nitroeffect = &flame;
  auto probe = [&](const char* name, Vec3 at) {
    GameObject& p = w.createObject(name, &bike.transform());
    p.transform().setLocalPosition(at);
    return &p;
  };
  rider.RaycastForward = probe("RaycastForward", {0.0f, 0.6f, 1.2f});
  rider.RaycastLeft = probe("RaycastLeft", {-2.0f, 0.6f, 1.2f});
  return bike;
}

GameObject& box(engine::World& w, const char* name, const char* tag, int layer, Vec3 at, Vec3 size) {
  GameObject& o = w.createObject(name);
  o.setTag(tag);
  o.setLayer(layer);
  o.transform().setPosition(at);
  o.addComponent<engine::Collider>().setBox(size, {0.0f, size.y * 0.5f, 0.0f});
  return o;
}

// A seed whose first draw from 1..20 is `bike`: the fixture's own bare "SportCar1" has no
// probes, so the races here draw one of the stand-ins.
std::uint64_t seedDrawing(int bike) {
  for (std::uint64_t s = 1;; ++s) {
    engine::Random r(s);
    if (r.randInt(1, CreateAIplayer::kBikeTemplates) == bike) return s;
  }
}

// A race on a straight road with rails on the edge layer at x = +-6.5, reaching into the
// road as the road pieces' do. The player starts far behind and to the left, out of the rider's way; the
// rider starts at (2, 0, 10).
struct RivalRace : ::testing::Test, RideFixture {
  static constexpr Vec3 kStart{2.0f, 0.0f, 10.0f};

  RivalRace() {
    for (int n = 2; n <= CreateAIplayer::kBikeTemplates; ++n)
      world.registerTemplate("SportCar" + std::to_string(n), standInBike);
    // The finish the HUD places far ahead: a bare marker here, so long rides never end a race.
    world.registerTemplate("MultiplayerCheckpoint",
                           [](engine::World& w) -> GameObject& { return w.createObject("Finish marker"); });
    world.registerScene("Race", 3, [](engine::World& w) {
      GameObject& start = w.createObject("Race start");
      start.transform().setPosition(kStart);
      start.addComponent<CreateAIplayer>();
      GameObject& ground = w.createObject("Road");
      ground.setTag("Base");
      ground.addComponent<engine::Collider>().setBox({20.0f, 1.0f, 200000.0f}, {0.0f, -0.5f, 0.0f});
      for (const float side : {-1.0f, 1.0f})
        box(w, "Rail", "Untagged", AIcontrol::kEdgeLayer, {6.5f * side, -0.4f, 0.0f},
            {0.3f, 1.6f, 200000.0f});
      w.createObject("HUD").addComponent<FinishWatch>();
      GameObject& spawn = w.createObject("Spawn");
      spawn.transform().setPosition({-4.0f, 0.0f, -2000.0f});
      spawn.addComponent<Createplayer>();
      w.createObject("Rig").addComponent<Camfollow>();
    });
  }

  void load(bool race = true, int bike = 5) {
    Menupage::IsMultiplayer = race;
    world.random().setSeed(seedDrawing(bike));
    world.loadSceneNow("Race");
  }
  // Loads a race and runs it until the rider sets off; the next step is its first.
  void release(float cap = 0.0f) {
    load();
    steps(1);
    if (cap > 0.0f) {
      rider().Maxspeed = cap;
      rider().Boostermaxspeed = cap + 20.0f;
    }
    for (int i = 0; i < 400 && AIcontrol::Intronow; ++i) steps(1);
    ASSERT_FALSE(AIcontrol::Intronow);
  }
  // Steps until `done` holds (at most `limit` steps); returns how many it took.
  template <class F>
  int stepsUntil(F done, int limit = 5000) {
    int n = 0;
    while (n < limit && !done()) {
      steps(1);
      ++n;
    }
    return n;
  }
  AIcontrol& rider() { return *AIcontrol::Obj; }
  Vec3 at() { return rider().transform().position(); }
  FinishWatch& hud() { return static_cast<FinishWatch&>(*UIcontrol::Obj); }
  GameObject& car(Vec3 where) { return box(world, "Car", "AI", kTrafficLayer, where, {2.0f, 1.5f, 4.0f}); }
  float yaw(const engine::Ref<GameObject>& o) { return engine::eulerFromQuat(o->transform().rotation()).y; }
  float roll(const engine::Ref<GameObject>& o) { return engine::eulerFromQuat(o->transform().rotation()).z; }
};

}  // namespace

TEST_F(RivalRace, CapIsTenTimesADrawFromFiveToFourteenAndTheRiderWaitsFiveSeconds) {
  std::set<int> caps;
  for (int bike = 2; bike <= 20; ++bike) {
    load(true, bike);
    steps(1);
    const float cap = rider().Maxspeed;
    caps.insert(static_cast<int>(cap));
    EXPECT_EQ(static_cast<int>(cap) % 10, 0) << cap;
    EXPECT_GE(cap, 50.0f);
    EXPECT_LE(cap, 140.0f);
    EXPECT_EQ(rider().Boostermaxspeed, cap + 20.0f);
    EXPECT_EQ(rider().speed, 60.0f);
    EXPECT_TRUE(AIcontrol::Accel);
  }
  EXPECT_GE(caps.size(), 5u);

  const float z = at().z;
  EXPECT_TRUE(AIcontrol::Intronow);
  EXPECT_NEAR(stepsUntil([] { return !AIcontrol::Intronow; }), 250, 1);  // 5 s
  EXPECT_NEAR(at().z, z, 0.01f);                                         // still at the line
}

TEST_F(RivalRace, ACapOf50CutsTheStartSpeedAtOnceAHigherCapIsReachedAtTenPerSecond) {
  struct Case {
    float cap, firstStep, afterOneSecond;
  };
  for (Case c : {Case{50.0f, 50.0f, 50.0f}, Case{100.0f, 60.0f, 70.0f}, Case{140.0f, 60.0f, 70.0f}}) {
    release(c.cap);
    steps(1);
    EXPECT_EQ(rider().Forcedir_z, c.firstStep) << c.cap;
    steps(50);
    EXPECT_NEAR(rider().Forcedir_z, c.afterOneSecond, 0.25f) << c.cap;
    EXPECT_NEAR(rider()._Bikerigidbody->velocity().z, c.afterOneSecond, 0.5f) << c.cap;
  }
}

TEST_F(RivalRace, WithNothingAheadTheSteeringRelaxesAndEveryFlagClears) {
  release();
  rider().CheckLeftandRight = rider().Checkedges = true;
  AIcontrol::Leftlean = AIcontrol::Rightlean = true;
  AIcontrol::Steerinput = 1.0f;
  steps(1);
  EXPECT_FALSE(rider().CheckLeftandRight);
  EXPECT_FALSE(rider().Checkedges);
  EXPECT_FALSE(AIcontrol::Leftlean);
  EXPECT_FALSE(AIcontrol::Rightlean);
  EXPECT_NEAR(AIcontrol::Steerinput, 0.8f, 1e-5f);  // a fifth of the way per 0.02 s step
  steps(50);
  EXPECT_NEAR(AIcontrol::Steerinput, 0.0f, 1e-4f);
}

TEST_F(RivalRace, SomethingAheadThatIsNotTrafficNeitherStartsNorStopsAvoidance) {
  for (const bool avoiding : {false, true}) {
    release();
    // A trigger across the road, like a road piece's attach marker, 10 ahead of the probe.
    GameObject& marker =
        box(world, "Marker", "Attachtrack", 0, at() + Vec3(-2.0f, 0.0f, 12.0f), {12.0f, 7.0f, 2.0f});
    marker.getComponent<engine::Collider>()->setTrigger(true);
    rider().CheckLeftandRight = avoiding;
    AIcontrol::Steerinput = 0.5f;
    steps(1);
    EXPECT_EQ(rider().CheckLeftandRight, avoiding);
    if (!avoiding)
      EXPECT_EQ(AIcontrol::Steerinput, 0.5f);  // no relaxing either
    else
      EXPECT_TRUE(rider().Checkedges);  // the rail on the right answered
  }
}

TEST_F(RivalRace, AnEdgeAtTheRightSteersLeftAndKeepsTheLaneRayQuietUntilTheRoadClears) {
  release(100.0f);
  // From x = 2 the right rail's face (6.35) is within reach; the left lane holds a car the
  // lane ray would see.
  GameObject& ahead = car(at() + Vec3(0.0f, 0.0f, 20.0f));
  GameObject& leftLane = car(at() + Vec3(-2.0f, 0.0f, 24.0f));
  steps(1);
  EXPECT_TRUE(rider().CheckLeftandRight);
  EXPECT_TRUE(rider().Checkedges);
  EXPECT_TRUE(AIcontrol::Leftlean);
  EXPECT_TRUE(rider().TakeLeftlean);
  EXPECT_FALSE(AIcontrol::Rightlean);
  EXPECT_LT(AIcontrol::Steerinput, 0.0f);
  // Past x = 1.35 the rail is out of reach, yet the lane ray stays quiet while the car is ahead.
  for (int i = 0; i < 6 && rider().CheckLeftandRight; ++i) steps(1);
  EXPECT_LT(at().x, 1.35f);
  EXPECT_FALSE(AIcontrol::Rightlean);

  ahead.setActive(false);
  leftLane.setActive(false);
  steps(1);
  EXPECT_FALSE(rider().Checkedges);
  EXPECT_FALSE(rider().CheckLeftandRight);

  // In the middle of the road, out of the rails' reach, the lane ray decides: a car in the
  // left lane sends the rider right, an empty one left.
  struct Case {
    bool leftLaneTaken, right, left;
  };
  for (Case c : {Case{true, true, false}, Case{false, false, true}}) {
    rider().transform().setPosition({0.0f, at().y, at().z});
    AIcontrol::Leftlean = AIcontrol::Rightlean = false;
    steps(1);
    GameObject& block = car(at() + Vec3(0.0f, 0.0f, 15.0f));
    GameObject* lane = c.leftLaneTaken ? &car(at() + Vec3(-2.0f, 0.0f, 18.0f)) : nullptr;
    steps(1);
    EXPECT_FALSE(rider().Checkedges);
    EXPECT_EQ(AIcontrol::Rightlean, c.right);
    EXPECT_EQ(AIcontrol::Leftlean, c.left);
    block.setActive(false);
    if (lane) lane->setActive(false);
    steps(1);
  }
}

TEST_F(RivalRace, AtTheLaneLimitTheChassisStraightensWhileTheSteeringStaysAtFullLock) {
  for (const float side : {1.0f, -1.0f}) {
    release(60.0f);
    // Something that is not traffic keeps 10 ahead: avoidance neither starts nor clears, so
    // the request set here stands.
    GameObject& marker = box(world, "Marker", "Untagged", 0, Vec3(0.0f), {14.0f, 2.0f, 1.0f});
    (side > 0 ? AIcontrol::Rightlean : AIcontrol::Leftlean) = true;
    float leaned = 0.0f;
    for (int i = 0; i < 80; ++i) {
      marker.transform().setPosition({0.0f, 0.0f, at().z + 12.0f});
      steps(1);
      if (i == 12) leaned = yaw(rider().Chasisobj);
    }
    EXPECT_EQ(at().x, 5.0f * side);
    EXPECT_TRUE(rider().Reachedboundaries);
    EXPECT_EQ(AIcontrol::Steerinput, side);
    EXPECT_NEAR(engine::lerpAngle(0.0f, leaned, 1.0f), 10.0f * side, 1.5f);  // yawed on the way
    EXPECT_NEAR(engine::lerpAngle(0.0f, yaw(rider().Chasisobj), 1.0f), 0.0f, 0.05f);
    // The body still rolls into the turn: 5 degrees per unit of steering.
    EXPECT_NEAR(engine::lerpAngle(0.0f, roll(rider().Carbody), 1.0f), -5.0f * side, 0.1f);
    AIcontrol::Leftlean = AIcontrol::Rightlean = false;
  }
}

TEST_F(RivalRace, TwoTrafficContactsWithinTwoSecondsGiveOneHold) {
  release(140.0f);
  auto& bumps = rider().gameObject().addComponent<Bumps>();
  GameObject& side = car(Vec3(0.0f));
  side.setActive(false);
  // A car touches the rider's right side for one step.
  auto touch = [&] {
    side.transform().setPosition(at() + Vec3(1.3f, 0.0f, 0.0f));
    side.setActive(true);
    steps(1);
    side.setActive(false);
  };
  steps(10);
  touch();
  ASSERT_EQ(bumps.count, 1);
  EXPECT_TRUE(AIcontrol::Deaccel);
  const float held = rider().speed;
  float drift = 0.0f;
  int n = 0;
  while (n < 200 && AIcontrol::Deaccel) {
    drift = std::max(drift, std::abs(rider().speed - held));
    if (++n == 50)
      touch();  // a second touch 1 s into the hold
    else
      steps(1);
  }
  EXPECT_EQ(bumps.count, 2);
  EXPECT_NEAR(n, 100, 2);   // 2 s after the first touch, not the second
  EXPECT_LT(drift, 1e-3f);  // no gain during the hold
  EXPECT_TRUE(AIcontrol::Accel);
  steps(50);
  EXPECT_NEAR(rider().speed, held + 10.0f, 0.5f);
  touch();  // after the hold a touch holds again
  EXPECT_EQ(bumps.count, 3);
  EXPECT_TRUE(AIcontrol::Deaccel);
}

TEST_F(RivalRace, TheRiderFirstAtTheFinishLosesThePlayerTheRaceSecondChangesNothing) {
  struct Case {
    int before;
    bool decided;
  };
  for (Case c : {Case{0, true}, Case{1, false}}) {
    release(60.0f);
    hud().Playerpostion = c.before;
    hud().Challengefailed = false;
    GameObject& finish = box(world, "Finish", "Multiplayercheckpoint", 0, at() + Vec3(-2.0f, 0.0f, 15.0f),
                             {14.0f, 6.0f, 2.0f});
    finish.getComponent<engine::Collider>()->setTrigger(true);
    double crossed = 0.0;
    for (int i = 0; i < 50 && hud().Playerpostion == c.before; ++i) {
      steps(1);
      crossed = world.clock().time();
    }
    EXPECT_EQ(hud().Playerpostion, c.before + 1);
    EXPECT_EQ(hud().Challengefailed, c.decided);
    steps(150);
    if (c.decided) {
      ASSERT_EQ(hud().decidedAt.size(), 1u);
      EXPECT_NEAR(hud().decidedAt[0] - crossed, 2.0, 0.03);
    } else {
      EXPECT_TRUE(hud().decidedAt.empty());
    }
  }
}

TEST_F(RivalRace, TheBoostComesThirtySecondsAfterTheStartAndEveryFortyFiveAfter) {
  release(80.0f);
  // `speed` is the rider's speed one step before the condition came true.
  float speed = 0.0f, last = 0.0f;
  auto boosting = [&] {
    speed = last;
    last = rider().speed;
    return AIcontrol::Boosterclicked;
  };
  EXPECT_FALSE(rider().Nitroeffect->activeSelf());
  EXPECT_NEAR(stepsUntil(boosting), 30 * 50, 1);
  EXPECT_NEAR(speed, 80.0f, 0.3f);  // at the cap just before
  EXPECT_TRUE(rider().Nitroeffect->activeSelf());
  EXPECT_EQ(rider().Maxspeed, 100.0f);
  EXPECT_NEAR(rider().speed, 100.0f, 0.3f);

  EXPECT_NEAR(stepsUntil([&] { return !boosting(); }), 4 * 50, 1);
  EXPECT_NEAR(speed, 140.0f, 0.5f);  // uncapped, rising at 10 per second from 100
  EXPECT_FALSE(rider().Nitroeffect->activeSelf());
  EXPECT_EQ(rider().Maxspeed, 80.0f);
  EXPECT_NEAR(rider().speed, 40.0f, 0.3f);

  EXPECT_NEAR(stepsUntil(boosting), 41 * 50, 1);  // 75 s after the start
  EXPECT_NEAR(speed, 80.0f, 0.3f);                // climbed back to the cap
}

TEST_F(RivalRace, OnlyARaceBringsInTheComputerRider) {
  load(false);
  steps(1);
  EXPECT_FALSE(AIcontrol::Obj);
  EXPECT_EQ(world.findObject("AIPlayer"), nullptr);
  EXPECT_EQ(Gamecontrol::Obj->gameObject().name(), "Player");

  load(true);
  steps(1);
  ASSERT_TRUE(AIcontrol::Obj);
  GameObject& bike = rider().gameObject();
  EXPECT_EQ(bike.name(), "AIPlayer");
  EXPECT_EQ(bike.getComponent<Gamecontrol>(), nullptr);
  EXPECT_EQ(bike.getComponent<AIcontrol>(), &rider());
  EXPECT_NEAR(bike.transform().position().x, kStart.x, 1e-4f);
  EXPECT_NEAR(bike.transform().position().z, kStart.z, 1e-4f);
  EXPECT_EQ(Gamecontrol::Obj->gameObject().name(), "Player");
  EXPECT_EQ(Gamecontrol::Obj->gameObject().getComponent<AIcontrol>(), nullptr);
}

TEST_F(RivalRace, ANewRaceShowsNothingOfTheLastRacesRider) {
  release(120.0f);
  steps(32 * 50);             // into the first boost
  AIcontrol::Deaccel = true;  // and holding after a touch, when the race is left
  ASSERT_TRUE(AIcontrol::Boosterclicked);
  ASSERT_GT(AIcontrol::Travelleddistance, 500.0f);

  load();
  EXPECT_EQ(AIcontrol::Travelleddistance, 0.0f);  // the race bar starts at the line
  EXPECT_FALSE(AIcontrol::Boosterclicked);
  EXPECT_FALSE(AIcontrol::Deaccel);
  steps(100);
  EXPECT_EQ(AIcontrol::Travelleddistance, 0.0f);
  rider().Maxspeed = 60.0f;
  for (int i = 0; i < 400 && AIcontrol::Intronow; ++i) steps(1);
  steps(5 * 50);
  // Capped and gaining again, as a first race's rider would.
  EXPECT_NEAR(rider().speed, 60.2f, 1e-4f);
  EXPECT_GT(AIcontrol::Travelleddistance, 60.0f);
}

TEST_F(RivalRace, TheRiderWeavesThroughAStretchOfTraffic) {
  release(100.0f);
  auto& bumps = rider().gameObject().addComponent<Bumps>();
  // Forty cars, one every 100 units, each in one of the five lanes, some two abreast.
  engine::Random lanes(11);
  int cars = 0;
  for (int i = 0; i < 40; ++i) {
    const float z = at().z + 150.0f + 100.0f * static_cast<float>(i);
    car({-4.0f + 2.0f * static_cast<float>(lanes.randInt(0, 4)), 0.0f, z});
    ++cars;
    if (i % 3 == 0) {
      car({-4.0f + 2.0f * static_cast<float>(lanes.randInt(0, 4)), 0.0f, z + 1.0f});
      ++cars;
    }
  }
  const float end = at().z + 4300.0f;
  stepsUntil([&] { return at().z > end; }, 5000);
  // Measured: 2 of 54 here (22 of 1080 over twenty layouts); a touch only costs a 2 s hold.
  EXPECT_LE(bumps.count, cars / 10);
  EXPECT_LE(std::abs(at().x), 5.0f);
}

TEST(RivalContent, TheRaceStartsLevelOneLaneOverAndTheRiderFeelsTheRealRails) {
  RideFixture::resetSwitchboard();
  testing_support::TestWorld world;
  world.random().setSeed(3);
  app::installEngine(world, true);
  content::registerAll(world);
  Menupage::IsMultiplayer = true;
  ASSERT_TRUE(world.loadSceneNow("Ingame"));
  ASSERT_TRUE(AIcontrol::Obj);
  AIcontrol& rider = *AIcontrol::Obj;
  const Vec3 player = Gamecontrol::Obj->transform().position();
  const Vec3 start = rider.transform().position();
  EXPECT_EQ(start.z, player.z);  // the same distance to the finish
  EXPECT_EQ(start.x, player.x + 2.0f);

  // The template's parts: probes just ahead of the bike, facing down the road.
  for (const auto* probe : {&rider.RaycastForward, &rider.RaycastLeft}) {
    ASSERT_TRUE(*probe);
    EXPECT_GT((*probe)->transform().localPosition().z, 1.05f);
    EXPECT_NEAR((*probe)->transform().forward().z, 1.0f, 1e-5f);
  }
  EXPECT_LT(rider.RaycastLeft->transform().localPosition().x, 0.0f);
  EXPECT_TRUE(rider.Carbody && rider.Chasisobj && rider.Bikesound && rider.Nitroeffect &&
              rider.Sportlightobj);

  world.frames(1, 0.02);
  EXPECT_TRUE(AIcontrol::Intronow);
  for (int i = 0; i < 400 && AIcontrol::Intronow; ++i) world.frames(1, 0.02);
  ASSERT_FALSE(AIcontrol::Intronow);
  world.frames(5, 0.02);
  // Traffic ahead in the rider's lane: from x = 2 the real right rail is within reach.
  const Vec3 now = rider.transform().position();
  box(world, "Car", "AI", kTrafficLayer, now + Vec3(0.0f, 0.0f, 20.0f), {2.0f, 1.5f, 4.0f});
  world.frames(1, 0.02);
  EXPECT_TRUE(rider.CheckLeftandRight);
  EXPECT_TRUE(rider.Checkedges);
  EXPECT_TRUE(AIcontrol::Leftlean);
  EXPECT_GT(AIcontrol::Travelleddistance, 0.0f);
  Menupage::IsMultiplayer = false;
}
