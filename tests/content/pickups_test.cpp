#include <gtest/gtest.h>

#include "support/PickupRide.h"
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
  void rideThrough() { world.seconds(2.0, kStep); }
};

}  // namespace

TEST_F(PickupsTest, RidingThroughACoinSetTakesEveryShownCoin) {
  Coinset& set = *ahead("Coinset").getComponent<Coinset>();
  int shown = 0;
  for (const auto& coin : set.Allcoins) {
    ASSERT_TRUE(coin->compareTag("Coin"));
    ASSERT_TRUE(coin->getComponent<engine::Collider>()->isTrigger());
    shown += coin->activeSelf();
  }
  bike().speed = 20.0f;
  rideThrough();
  EXPECT_EQ(Gamecontrol::Collectedcoins, shown);
  for (const auto& coin : set.Allcoins) {
    if (coin->activeSelf()) {
      EXPECT_EQ(coin->transform().localScale(), engine::Vec3(0.0f));
    }
  }
}

TEST_F(PickupsTest, RidingThroughABoxGivesWhatItShows) {
  Checkbooster& box = *ahead("Booster").getComponent<Checkbooster>();
  const bool magnet = box.gameObject().compareTag("Magnet");
  rideThrough();
  EXPECT_FALSE(box.gameObject().activeSelf());
  EXPECT_EQ(Gamecontrol::Magnetpower, magnet);
  EXPECT_EQ(bike().Boostercount, magnet ? 0.0f : 30.0f);
}

TEST_F(PickupsTest, TheGatesSpanTheRoad) {
  Menupage::Missionmode = true;
  hud->Missiontype = 3;
  bike().transform().setPosition({4.5f, 0.0f, bikeZ()});  // at the lane limit
  ahead("Checkpoint");
  rideThrough();
  EXPECT_TRUE(bike().Missionfinished);

  bike().Missionfinished = false;
  Menupage::IsMultiplayer = true;
  ahead("MultiplayerCheckpoint");
  rideThrough();
  EXPECT_EQ(hud->Playerpostion, 1);
  EXPECT_FALSE(hud->Challengefailed);
  Menupage::IsMultiplayer = false;
}
