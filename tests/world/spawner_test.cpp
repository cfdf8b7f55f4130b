/*
 * Runs the traffic spawner inside a simulated ride and checks what it places, where, and when it
 * reuses instead of creating. Tests step the world or call CreatePlayernow directly, then read the
 * spawner's public lists. Allvehilces holds the root of each vehicle and doesn't shrink when one
 * parks, while Poolvehicles holds the parked bodies, so the two counts together tell a new vehicle
 * from a reused one. Most traffic tests first wait for the ten initial vehicles, because the
 * counts that follow build on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "ride/RideStats.h"
#include "support/TrafficFixture.h"
#include "world/Laneroom.h"

using testing_support::TrafficRide;

namespace {

struct SpawnerTest : ::testing::Test, TrafficRide {
  using TrafficRide::TrafficRide;
  std::size_t vehicles() const { return spawner->Allvehilces.size(); }
  // The release gets a step of its own, so the next call starts from a key that is up and counts
  // as a new press.
  void press(engine::Key key) {
    world.input().setKey(key, true);
    steps(1);
    world.input().setKey(key, false);
    steps(1);
  }
  // Makes vehicles up to `total` and leaves them all far behind, so they park.
  void parkAll(std::size_t total) {
    while (vehicles() < total) spawner->CreatePlayernow();
    // The jump puts every vehicle thousands behind the bike at once; the 60 steps then give the
    // parking checks time to run.
    bike().transform().setPosition({0.0f, 0.0f, bikeZ() + 5000.0f});
    steps(60);
  }
};

struct TwoWaySpawnerTest : SpawnerTest {
  // TEST_F default-constructs its fixture, so the option has to be fixed here.
  TwoWaySpawnerTest() : SpawnerTest(Options{.twoWay = true}) {}
};

}  // namespace

TEST_F(SpawnerTest, TheInitialTenStand250To700AheadAfterOneDelay) {
  ASSERT_TRUE(until([&] { return vehicles() == 10; }, 1.0));
  EXPECT_NEAR(world.clock().time(), 0.15 + 2 * kStep, 2 * kStep);
  for (std::size_t i = 0; i < 10; ++i)
    EXPECT_FLOAT_EQ(spawner->Allvehilces[i]->transform().position().z - bikeZ(), 250.0f + 50.0f * i) << i;
  // The last of the ten stands at 250 + 50 * 9 = 700, and later placements start from that offset.
  EXPECT_NEAR(spawner->offsetvalue, 700.0f, 0.5f);  // the bike starts at the origin
  EXPECT_EQ(spawner->Allvehiclesrigidbodies.size(), 10u);
  EXPECT_EQ(RideStats::vehiclesInstantiated, 10);
  EXPECT_EQ(RideStats::peakActiveBodies, 10);
}

TEST_F(SpawnerTest, NothingIsPlacedAtExactlyThirtyAndEachTickPlacesOneVehicleAndOneCoinSetAbove) {
  ride(30.0f);
  world.seconds(8.0, kStep);
  EXPECT_EQ(vehicles(), 10u);
  EXPECT_TRUE(spawner->Coinsets.empty());
  EXPECT_TRUE(spawner->Boosters.empty());

  ride(30.5f);
  world.seconds(3.0, kStep);  // ticks every 0.85 s
  // Three seconds hold 3.5 periods of 0.85, so three or four ticks fit, depending on where in a
  // period the window opens.
  const std::size_t placed = vehicles() - 10;
  EXPECT_GE(placed, 3u);
  EXPECT_LE(placed, 4u);
  EXPECT_EQ(spawner->Coinsets.size(), placed);
  // Later vehicles go 700 + gap beyond the player.
  const float ahead = spawner->Allvehilces.back()->transform().position().z - bikeZ();
  EXPECT_GT(ahead, 700.0f);
  EXPECT_LT(ahead, 710.0f + 35.0f);
}

TEST_F(SpawnerTest, AParkedBodyIsReusedOnlyOnceMoreThanTwentyWait) {
  ASSERT_TRUE(until([&] { return vehicles() == 10; }, 1.0));
  struct Case {
    int parked;
    bool reused;
  };
  // The order matters, as the second case builds on the first. With 20 parked a new vehicle is
  // made, the 21st. The next parkAll creates nothing and only parks that one, so 21 wait and the
  // front one is reused.
  for (const Case c : {Case{20, false}, Case{21, true}}) {
    SCOPED_TRACE(c.parked);
    parkAll(static_cast<std::size_t>(c.parked));
    ASSERT_EQ(spawner->Poolvehicles.size(), static_cast<std::size_t>(c.parked));
    const engine::GameObject* first = spawner->Poolvehicles.front().get();
    const std::size_t before = vehicles();
    spawner->CreatePlayernow();
    EXPECT_EQ(vehicles(), c.reused ? before : before + 1);
    EXPECT_EQ(spawner->Poolvehicles.size(), 20u);
    EXPECT_EQ(first->activeSelf(), c.reused);
    if (c.reused) {
      EXPECT_NEAR(first->transform().position().z, spawner->pos_z, 1e-3f);
      EXPECT_NE(spawner->Poolvehicles.front().get(), first);
    }
  }
  // Twenty bodies park in the first round and one in the second; the body reused at the end is
  // still out.
  EXPECT_EQ(RideStats::vehiclesParked, 21);
}

TEST_F(TwoWaySpawnerTest, LanesAreFiveAndTheLeftHalfIsOncoming) {
  ASSERT_TRUE(until([&] { return vehicles() == 10; }, 1.0));
  // Lets the placed vehicles run a little, so heading and velocity are read from moving bodies.
  steps(10);
  for (const auto& root : spawner->Allvehilces) {
    const float x = root->transform().position().x;
    EXPECT_TRUE(x == -4.0f || x == -2.0f || x == 0.0f || x == 2.0f || x == 4.0f) << x;
    engine::GameObject& body = bodyOf(root);
    EXPECT_EQ(carOf(body).Istwoway, x < 0.0f) << x;
    const engine::Vec3 heading = body.transform().forward();
    EXPECT_NEAR(heading.z, x < 0.0f ? -1.0f : 1.0f, 1e-4f) << x;
    EXPECT_NEAR(body.getComponent<engine::Rigidbody>()->velocity().z, x < 0.0f ? -20.0f : 20.0f, 1e-3f);
  }
}

TEST(TwoWayRampSpawnerTest, RampCarriersNeverRunOnTheOncomingHalf) {
  TrafficRide ride(TrafficRide::Options{.twoWay = true, .ramps = true});
  ASSERT_TRUE(ride.until([&] { return ride.spawner->Allvehilces.size() == 10; }, 1.0));
  // Lanes are drawn at random, so thirty more vehicles make a carrier on the wrong half very
  // likely to show up.
  for (int i = 0; i < 30; ++i) ride.spawner->CreatePlayernow();
  ride.steps(2);
  for (const auto& root : ride.spawner->Allvehilces) {
    const float x = root->transform().position().x;
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 4.0f);
    engine::GameObject& body = TrafficRide::bodyOf(root);
    EXPECT_FALSE(TrafficRide::carOf(body).Istwoway);
    EXPECT_NEAR(body.transform().forward().z, 1.0f, 1e-4f);
    EXPECT_TRUE(TrafficRide::carOf(body).Rampobj->activeSelf());
  }
}

TEST_F(TwoWaySpawnerTest, AnOncomingBodyReusedInARightLaneFacesForwardAgain) {
  ASSERT_TRUE(until([&] { return vehicles() == 10; }, 1.0));
  parkAll(21);
  ASSERT_EQ(spawner->Poolvehicles.size(), 21u);
  int oncomingToRight = 0;
  // Each round takes one body from a pool of 21 and parks it again, so more than 20 wait at the
  // start of every round and CreatePlayernow reuses the front body instead of making one.
  for (int i = 0; i < 40; ++i) {
    engine::GameObject* next = spawner->Poolvehicles.front().get();
    // Read before the reuse: a parked body keeps the x of its last lane, while its Istwoway flag
    // is cleared on parking.
    const bool wasOncoming = next->transform().position().x < 0.0f;
    spawner->CreatePlayernow();
    steps(1);
    ASSERT_TRUE(next->activeSelf());
    const float x = next->transform().position().x;
    EXPECT_EQ(carOf(*next).Istwoway, x < 0.0f);
    EXPECT_NEAR(next->transform().forward().z, x < 0.0f ? -1.0f : 1.0f, 1e-4f) << x;
    if (wasOncoming && x >= 0.0f) ++oncomingToRight;
    // Back to the pool for another round.
    bike().transform().setPosition({0.0f, 0.0f, bikeZ() + 3000.0f});
    steps(60);
    ASSERT_FALSE(next->activeSelf());
    EXPECT_FALSE(carOf(*next).Istwoway);
  }
  // Without at least one body changing from the left half to the right, the checks above would not
  // have tried the turn back.
  EXPECT_GT(oncomingToRight, 0);
}

TEST_F(TwoWaySpawnerTest, AVehiclePlacedWhereAnotherStandsMovesOnAlongItsLaneToTheFirstRoom) {
  ASSERT_TRUE(until([&] { return vehicles() == 10; }, 1.0));
  parkAll(25);  // the first placements below reuse parked bodies, the later ones are new
  ASSERT_EQ(spawner->Poolvehicles.size(), 25u);
  // Taken once, before the placements: no step runs in the loop below, so neither the bike nor any
  // vehicle moves. Of the 40, the first five reuse bodies as the pool falls from 25 to 20, and the
  // other 35 are new.
  const float spawnZ = bikeZ() + spawner->randomgap + spawner->offsetvalue;
  for (int i = 0; i < 40; ++i) spawner->CreatePlayernow();  // all at one spot: the bike stands
  std::map<float, std::vector<float>> lanes;
  for (const auto& body : spawner->Allvehiclesrigidbodies)
    if (body->gameObject().activeInHierarchy()) {
      const engine::Vec3 at = body->gameObject().transform().position();
      lanes[at.x].push_back(at.z);
    }
  ASSERT_EQ(lanes.size(), 5u);
  std::size_t standing = 0;
  for (auto& [x, zs] : lanes) {
    SCOPED_TRACE(x);
    std::sort(zs.begin(), zs.end());
    EXPECT_NEAR(zs.front(), spawnZ, 1e-3f);
    // Sorted neighbours must be one vehicle length plus the gap apart: less means overlap, more
    // means a nearer free place was passed over.
    for (std::size_t i = 1; i < zs.size(); ++i) EXPECT_NEAR(zs[i] - zs[i - 1], 2 * kHalfLength + Laneroom::kGap, 1e-3f);
    standing += zs.size();
  }
  EXPECT_EQ(standing, 40u);
}

TEST_F(SpawnerTest, TheFirstBoxIs800AheadAndLaterOnes1000To1499) {
  ride(31.0f);
  std::size_t seen = 0;
  for (int i = 0; i < 17 * 50 && seen < 3; ++i) {
    steps(1);
    // Waits for the step on which a box appears, so its distance is measured before the bike has
    // moved on.
    if (spawner->Boosters.size() == seen) continue;
    const float ahead = spawner->Boosters.back()->transform().position().z - bikeZ();
    if (seen == 0) {
      EXPECT_NEAR(ahead, 800.0f, 1e-3f);
    } else {
      EXPECT_GE(ahead, 1000.0f - 1e-3f);
      EXPECT_LE(ahead, 1499.0f + 1e-3f);
      // The distance ahead is a whole number; the tolerance covers the rounding of the two
      // positions.
      EXPECT_NEAR(ahead, std::round(ahead), 2e-3f);
    }
    EXPECT_EQ(spawner->Boosters.back()->transform().position().y, 1.0f);
    ++seen;
  }
  EXPECT_EQ(seen, 3u);
}

TEST_F(SpawnerTest, ACoinSetIsRecycledOnlyOnceMoreThanFiftyBehind) {
  ride(31.0f);
  ASSERT_TRUE(until([&] { return spawner->Stopcreatingcoins; }, 8.0));
  ASSERT_EQ(spawner->Coinsets.size(), 5u);
  std::vector<float> placed;
  for (const auto& set : spawner->Coinsets) placed.push_back(set->transform().position().z);
  // No set is 50 behind for a while yet: ticks come and go and nothing moves.
  world.seconds(2.0, kStep);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(spawner->Coinsets[i]->transform().position().z, placed[i]);
  // The set placed first is the first to fall behind, so it's the one to watch. Its old position,
  // kept in placed, shows how far behind it was when it moved.
  ASSERT_TRUE(until([&] { return spawner->Coinsets[0]->transform().position().z != placed[0]; }, 10.0));
  EXPECT_GT(bikeZ() - placed[0], 50.0f);
  EXPECT_NEAR(spawner->Coinsets[0]->transform().position().z - bikeZ(), 250.0f, 1e-3f);
  EXPECT_EQ(spawner->Coinsets.size(), 5u);
}

TEST_F(SpawnerTest, TrafficPeriodAndGapShrinkEachMinuteToTheirFloors) {
  struct Step {
    double at;
    float period;
    float gap;
  };
  // Each minute takes 0.15 off the period and 5 off the gap. The period stops at 0.45 after three
  // minutes, since 0.55 - 0.15 would pass its floor; the gap reaches 15 a minute later. Sampling
  // 1.5 s into the minute avoids its edge.
  for (const Step s : {Step{1.5, 0.85f, 35.0f}, Step{61.5, 0.70f, 30.0f}, Step{121.5, 0.55f, 25.0f},
                       Step{181.5, 0.45f, 20.0f}, Step{241.5, 0.45f, 15.0f}, Step{305.0, 0.45f, 15.0f}}) {
    world.seconds(s.at - world.clock().time(), kStep);
    EXPECT_NEAR(spawner->AIgeneratetime, s.period, 1e-5f) << s.at;
    EXPECT_EQ(spawner->randomgap, s.gap) << s.at;
  }
}

TEST_F(TwoWaySpawnerTest, TwoWayTrafficStartsDenserAndSpaceTightensItToTheFloors) {
  world.seconds(1.5, kStep);
  EXPECT_NEAR(spawner->AIgeneratetime, 0.75f, 1e-5f);
  EXPECT_EQ(spawner->randomgap, 45.0f);
  press(engine::Key::Space);
  EXPECT_NEAR(spawner->AIgeneratetime, 0.70f, 1e-5f);
  EXPECT_EQ(spawner->randomgap, 40.0f);
  // Five presses already reach both floors, 0.70 - 5 * 0.05 = 0.45 and 40 - 5 * 5 = 15; the other
  // fifteen must change nothing.
  for (int i = 0; i < 20; ++i) press(engine::Key::Space);
  EXPECT_NEAR(spawner->AIgeneratetime, 0.45f, 1e-5f);
  EXPECT_EQ(spawner->randomgap, 15.0f);
  // The tick follows the new period.
  ride(31.0f);
  const std::size_t before = spawner->Allvehilces.size();
  // Leaves one second for the first tick and four periods of 0.45 after it, with 0.01 to spare:
  // five vehicles. At the starting period of 0.75 only three would fit.
  world.seconds(1.0 + 0.45 * 4 + 0.01, kStep);
  EXPECT_EQ(spawner->Allvehilces.size() - before, 5u);
}

TEST_F(SpawnerTest, ARepeatedTemplateNumberIsDrawnOnceMoreOnlyWhileTheHistoryIsShort) {
  ASSERT_TRUE(until([&] { return vehicles() == 10; }, 1.0));
  struct Case {
    std::size_t history;  // entries, cycling through 1..15, so every draw at 15 or more repeats
    bool redraws;
  };
  // An empty history has nothing to repeat. At 15 entries every number is present, so the first
  // draw is replaced by the second, which is kept although it repeats too. From 16 on the first
  // draw stands.
  for (const Case c : {Case{0, false}, Case{15, true}, Case{16, false}, Case{40, false}}) {
    spawner->Vehicleindex.clear();
    for (std::size_t i = 0; i < c.history; ++i) spawner->Vehicleindex.push_back(static_cast<int>(i % 15) + 1);
    // A copy of the world's generator yields the numbers GetNumber is about to draw without using
    // them up.
    engine::Random predict = world.random();
    const int first = predict.randInt(1, 15);
    const int second = predict.randInt(1, 15);
    EXPECT_EQ(spawner->GetNumber(), c.redraws ? second : first) << c.history;
    EXPECT_EQ(spawner->Vehicleindex.size(), c.history + 1);
    EXPECT_EQ(spawner->number, spawner->Vehicleindex.back());
  }
}

TEST_F(SpawnerTest, MutingReachesParkedVehiclesToo) {
  ASSERT_TRUE(until([&] { return vehicles() == 10; }, 1.0));
  parkAll(10);
  // Only ten are parked, too few for reuse, so these three are new and the pool stays at ten:
  // muting meets both parked and driving vehicles.
  for (int i = 0; i < 3; ++i) spawner->CreatePlayernow();
  steps(2);
  ASSERT_EQ(spawner->Poolvehicles.size(), 10u);
  // A parked body's own sources stop with it; one that sounds from elsewhere must be reached.
  auto& parked = carOf(*spawner->Poolvehicles.back());
  // The source sits on the parent, which parking the body leaves alone, so only the car's
  // Siresound pointer leads the muting to it.
  auto& outside = parked.gameObject().transform().parent()->gameObject().addComponent<engine::AudioSource>();
  outside.setClip(tone());
  outside.setLoop(true);
  outside.play();
  parked.Siresound = &outside;
  spawner->MuteallvehiclesSound();
  EXPECT_TRUE(outside.isPaused());
  for (const auto& root : spawner->Allvehilces) {
    auto& car = carOf(bodyOf(root));
    EXPECT_FALSE(car.Thisaudio->isPlaying());
    if (bodyOf(root).activeSelf()) {
      EXPECT_TRUE(car.Thisaudio->isPaused());
    }
  }
}
