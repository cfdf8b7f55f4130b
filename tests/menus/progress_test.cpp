#include <gtest/gtest.h>

#include <string>

#include "menus/Upgradepage.h"
#include "platform/store/Prefs.h"
#include "support/Program.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

TEST(Progress, FreshStoreGetsTheFourProgressKeysAndNoName) {
  TestWorld world;
  Upgradepage::Initializedata();
  const engine::Prefs& prefs = world.prefs();
  EXPECT_EQ(prefs.getString("Carsunlocked"), "100000000000000");
  EXPECT_TRUE(prefs.hasKey("CarsTotalcash"));
  EXPECT_EQ(prefs.getInt("CarsTotalcash", -1), 0);
  EXPECT_EQ(prefs.getInt("CarsTotalchallengesunlocked"), 1);
  EXPECT_TRUE(prefs.hasKey("CarsSelecteduserpicindex"));
  EXPECT_EQ(prefs.getInt("CarsSelecteduserpicindex", -1), 0);
  EXPECT_FALSE(prefs.hasKey("CarsUsername"));
}

TEST(Progress, InitializingAgainKeepsWhatThePlayerHas) {
  TestWorld world;
  Upgradepage::Initializedata();
  Upgradepage::Addcash(750);
  Upgradepage::Unlockbikenow(2);
  world.prefs().setInt("CarsTotalchallengesunlocked", 6);
  world.prefs().setInt("CarsSelecteduserpicindex", 5);
  Upgradepage::Initializedata();
  EXPECT_EQ(Upgradepage::CheckCash(), 750);
  EXPECT_EQ(world.prefs().getString("Carsunlocked"), "101000000000000");
  EXPECT_EQ(world.prefs().getInt("CarsTotalchallengesunlocked"), 6);
  EXPECT_EQ(world.prefs().getInt("CarsSelecteduserpicindex"), 5);
}

TEST(Progress, UnlockingMarksOnePositionOfAFullLengthMask) {
  struct Case {
    const char* stored;  // nullptr: no mask on file
    int index;
    const char* expected;
  };
  const Case cases[] = {
      {"100000000000000", 3, "100100000000000"},
      {"100100000000000", 3, "100100000000000"},
      {"100000000000000", 14, "100000000000001"},
      {"10", 4, "100010000000000"},  // a short mask from elsewhere is written back whole
      {nullptr, 0, "100000000000000"},
      {"100000000000000", 15, "100000000000000"},  // no such bike
      {"100000000000000", -1, "100000000000000"},
  };
  for (const Case& c : cases) {
    TestWorld world;
    if (c.stored) world.prefs().setString("Carsunlocked", c.stored);
    else Upgradepage::Initializedata();
    Upgradepage::Unlockbikenow(c.index);
    EXPECT_EQ(world.prefs().getString("Carsunlocked"), c.expected) << c.index;
    for (int i = 0; i < Upgradepage::kMaskLength; ++i)
      EXPECT_EQ(Upgradepage::Isbikeunlocked(i), c.expected[i] == '1') << c.index << " at " << i;
  }
}

TEST(Progress, WalletAddsAndDeductsWithoutAFloor) {
  TestWorld world;
  EXPECT_EQ(Upgradepage::CheckCash(), 0);  // missing reads as empty
  Upgradepage::Addcash(312);
  Upgradepage::Deductcash(12);
  EXPECT_EQ(Upgradepage::CheckCash(), 300);
  Upgradepage::Deductcash(301);  // the garage checks the balance before it deducts
  EXPECT_EQ(world.prefs().getInt("CarsTotalcash"), -1);
}

TEST(Progress, SurvivesARestartOfTheProgram) {
  testing_support::TempDir dir;
  {
    TestWorld world;
    world.setPrefs(engine::Prefs::open(dir.path()));
    Upgradepage::Initializedata();
    Upgradepage::Addcash(40);
    Upgradepage::Unlockbikenow(1);
  }
  TestWorld world;
  world.setPrefs(engine::Prefs::open(dir.path()));
  Upgradepage::Initializedata();
  EXPECT_EQ(Upgradepage::CheckCash(), 40);
  EXPECT_TRUE(Upgradepage::Isbikeunlocked(1));
}

}  // namespace
