/*
 * Checks how the player's progress (unlocked bikes, cash, challenges and picture) is created,
 * changed and repaired in the store. The Upgradepage calls take no world, so a TestWorld must be
 * alive before the first of them, and the results are read back through that world's prefs.
 * Restarts are played by ending one world's scope and opening a second world on the same folder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

#include "menus/Upgradepage.h"
#include "platform/core/Log.h"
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
  // The fallback of -1 tells a stored 0 from a missing key.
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
  // Both values differ from the fresh ones (1 and 0), so a second initialization that overwrote
  // them would show.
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
  // Position i of the 15-character mask stands for bike i, so 0 and 14 are the valid ends, while
  // 15 and -1 must change nothing. In the short row, "10" is filled up with zeros to 15 characters
  // and position 4 is then set. Each expected text needs kMaskLength characters, because the loop
  // below indexes it that far.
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

// Each row starts from a real store file holding `stored` under the wallet key, applies one
// change, and reads the wallet back after a restart.
TEST(Progress, WalletSumsStayBetweenZeroAndTheLargestIntWhateverTheFileHeld) {
  using Stored = std::variant<std::monostate, int, std::string>;
  struct Case {
    const char* name;
    // An empty variant (monostate) means the key is never written.
    Stored stored;
    int add;  // Addcash when positive, Deductcash of its size when negative, 0: only read
    int expected;
    const char* logged;  // an error line expected, or nullptr for none
  };
  // Sums are held at both ends instead of wrapping: 300 - 301 gives 0, and INT_MAX + 312 gives
  // INT_MAX. A negative balance is raised to 0 before the change, so -500 with 18 added gives 18,
  // not -482.
  const Case cases[] = {
      {"missing reads as empty", {}, 0, 0, nullptr},
      {"adds", 300, 12, 312, nullptr},
      {"deducts", 312, -12, 300, nullptr},
      {"a deduction stops at 0", 300, -301, 0, nullptr},
      {"a sum stops at the largest int", INT_MAX, 312, INT_MAX, nullptr},
      {"one short of the largest int", INT_MAX - 5, 5, INT_MAX, nullptr},
      {"a stored debt counts as 0", -500, 0, 0, "below 0"},
      {"a ride pays onto a stored debt from 0", -500, 18, 18, "below 0"},
      {"a whole number stored as a text counts", std::string("5000"), 18, 5018, "holds a text"},
      {"a text that is no number counts as empty", std::string("lots"), 18, 18, "holds a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    {
      TestWorld world;
      world.setPrefs(engine::Prefs::open(dir.path()));
      // get_if yields null unless the variant holds that type, so at most one of these two lines
      // writes.
      if (const int* number = std::get_if<int>(&c.stored)) world.prefs().setInt("CarsTotalcash", *number);
      if (const auto* text = std::get_if<std::string>(&c.stored)) world.prefs().setString("CarsTotalcash", *text);
      // Capturing starts after the store is seeded, so only lines from the wallet calls count.
      engine::LogCapture log;
      if (c.add > 0) Upgradepage::Addcash(c.add);
      if (c.add < 0) Upgradepage::Deductcash(-c.add);
      // In rows with no change, this read is itself what meets the bad value and must log and mend
      // it.
      EXPECT_EQ(Upgradepage::CheckCash(), c.expected);
      if (c.logged) EXPECT_TRUE(log.containsError(c.logged));
      else EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
    // The first world has gone out of scope, so this one sees only what reached the file. A silent
    // log shows that the mended number was written back: the -500 row now reads 0 with no error.
    TestWorld world;
    world.setPrefs(engine::Prefs::open(dir.path()));
    engine::LogCapture log;
    EXPECT_EQ(Upgradepage::CheckCash(), c.expected);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;  // mended on file
  }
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
  // A launch initializes again over existing progress, which must leave the 40 coins and bike 1 in
  // place.
  Upgradepage::Initializedata();
  EXPECT_EQ(Upgradepage::CheckCash(), 40);
  EXPECT_TRUE(Upgradepage::Isbikeunlocked(1));
}

}  // namespace
