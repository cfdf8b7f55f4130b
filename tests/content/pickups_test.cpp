/*
 * Rides a bike through coins, boxes and gates in a test world and checks what is left in the
 * game's state afterwards. PickupRide supplies the world, the bike and the HUD; each test places
 * or spawns its targets, then lets the world run long enough for the bike to pass them. Modes and
 * results live in statics of Menupage and Gamecontrol, so modes are set before the ride runs and
 * results read after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/PickupRide.h"
#include "world/AIvehilcecontrol.h"
#include "world/Checkbooster.h"
#include "world/Coinset.h"

using testing_support::PickupRide;

namespace {

struct PickupsTest : ::testing::Test, PickupRide {
  // Places a template a little ahead of the bike, then rides through it.
  engine::GameObject& ahead(const char* name) {
    engine::GameObject* o = world.instantiate(name, {0.0f, 0.0f, bikeZ() + 6.0f});
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // A template stands 6 units on, so the bike must average more than 3 units a second to reach it
  // in these two seconds.
  void rideThrough() { world.seconds(2.0, kStep); }
};

}  // namespace

TEST_F(PickupsTest, RidingThroughACoinSetTakesEveryShownCoin) {
  Coinset& set = *ahead("Coinset").getComponent<Coinset>();
  int shown = 0;
  for (const auto& coin : set.Allcoins) {
    ASSERT_TRUE(coin->compareTag("Coin"));
    ASSERT_TRUE(coin->getComponent<engine::Collider>()->isTrigger());
    // A coin that is switched off adds 0, and the total is fixed before the ride can change
    // anything.
    shown += coin->activeSelf();
  }
  bike().speed = 20.0f;
  rideThrough();
  EXPECT_EQ(Gamecontrol::Collectedcoins, shown);
  for (const auto& coin : set.Allcoins) {
    // Taking a coin shrinks it to nothing but leaves it active, so the scale tells that it was
    // taken.
    if (coin->activeSelf()) {
      EXPECT_EQ(coin->transform().localScale(), engine::Vec3(0.0f));
    }
  }
}

TEST_F(PickupsTest, RidingThroughABoxGivesWhatItShows) {
  Checkbooster& box = *ahead("Booster").getComponent<Checkbooster>();
  // The look is read before the ride, because the expectations below follow whichever one the box
  // came up with.
  const bool magnet = box.gameObject().compareTag("Magnet");
  rideThrough();
  EXPECT_FALSE(box.gameObject().activeSelf());
  EXPECT_EQ(Gamecontrol::Magnetpower, magnet);
  EXPECT_EQ(bike().Boostercount, magnet ? 0.0f : 30.0f);
}

// The spawner lifts its boxes off the road; the box must still meet the bike there.
class SpawnedBox : public ::testing::TestWithParam<const char*> {};

TEST_P(SpawnedBox, RidingThroughABoxWhereTheSpawnerPutsItTakesIt) {
  const bool wantMagnet = std::string(GetParam()) == "Magnet";
  PickupRide r;
  auto& spawner = r.world.createObject("Spawner").addComponent<AIvehilcecontrol>();
  spawner.Playerobj = &r.bike().gameObject();
  spawner.Boosteraddeddistance = 6.0f;
  spawner.CreateBoosters();
  ASSERT_EQ(spawner.Boosters.size(), 1u);
  engine::GameObject& box = *spawner.Boosters.front();
  EXPECT_FLOAT_EQ(box.transform().position().y, spawner.Boosterpos_y);
  // Only x changes: the height stays the spawner's, which is what this test is about.
  box.transform().setPosition({0.0f, spawner.Boosterpos_y, box.transform().position().z});  // in the bike's path
  // No switch happens when the first look already fits; otherwise the box goes off and on until a
  // draw matches.
  while (box.compareTag("Magnet") != wantMagnet) {  // a reuse draws the look anew
    box.setActive(false);
    box.setActive(true);
  }
  r.bike().speed = 20.0f;
  r.world.seconds(2.0, PickupRide::kStep);
  EXPECT_FALSE(box.activeSelf());
  EXPECT_EQ(Gamecontrol::Magnetpower, wantMagnet);
  EXPECT_EQ(r.bike().Boostercount, wantMagnet ? 0.0f : 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Looks, SpawnedBox, ::testing::Values("Booster", "Magnet"),
                         [](const auto& info) { return std::string(info.param); });

// A bike passing a gate's distance reaches it, on the road or thrown high off a ramp, slow or
// fast enough to cross several units in a step.
TEST(Gates, CatchEveryBikeThatPassesTheirDistance) {
  struct Case {
    float height;
    float speed;
  };
  const Case cases[] = {{0.0f, 20.0f}, {6.0f, 60.0f}, {9.5f, 60.0f}, {0.0f, 160.0f}, {7.0f, 160.0f}};
  for (const char* gate : {"Checkpoint", "MultiplayerCheckpoint"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(gate) + " at height " + std::to_string(c.height) + ", speed " + std::to_string(c.speed));
      PickupRide r;
      Menupage::Missionmode = std::string(gate) == "Checkpoint";
      Menupage::IsMultiplayer = !Menupage::Missionmode;
      r.hud->Missiontype = 3;
      const float z = r.bikeZ();
      r.bike().transform().setPosition({1.0f, c.height, z});
      r.world.instantiate(gate, {0.0f, 0.0f, z + 30.0f});
      Gamecontrol::Boosterclicked = true;  // no speed cap, and the charge is empty
      r.bike().speed = c.speed;
      r.bike()._Bikerigidbody->setVelocity({0.0f, 0.0f, c.speed});
      // Time for 60 units at constant speed, twice the way to the gate: 3 s at 20, 0.375 s at 160.
      r.world.seconds(60.0 / c.speed, PickupRide::kStep);
      EXPECT_GT(r.bikeZ(), z + 30.0f);
      EXPECT_TRUE(r.bike().Missionfinished);
      Menupage::Missionmode = Menupage::IsMultiplayer = false;
    }
}

TEST_F(PickupsTest, TheGatesSpanTheRoad) {
  Menupage::Missionmode = true;
  hud->Missiontype = 3;
  bike().transform().setPosition({4.5f, 0.0f, bikeZ()});  // at the lane limit
  ahead("Checkpoint");
  rideThrough();
  EXPECT_TRUE(bike().Missionfinished);

  // The bike rides on from where the first ride left it, and ahead() reads its z again, so the
  // second gate stands 6 units beyond that point.
  bike().Missionfinished = false;
  Menupage::IsMultiplayer = true;
  ahead("MultiplayerCheckpoint");
  rideThrough();
  EXPECT_EQ(hud->Playerpostion, 1);
  EXPECT_FALSE(hud->Challengefailed);
  Menupage::IsMultiplayer = false;
}
