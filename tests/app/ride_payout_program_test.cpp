#include <gtest/gtest.h>

#include <cstdlib>

#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

// The coins the report says the ride collected ("coins" when the report has it, else
// "collected_coins"), or -1.
int reportedCoins(const std::string& report) {
  for (const std::string key : {"\"coins\":", "\"collected_coins\":"}) {
    const std::size_t at = report.find(key);
    if (at != std::string::npos) return std::atoi(report.c_str() + at + key.size());
  }
  return -1;
}

}  // namespace

TEST(RidePayoutProgram, AFreeRideLeftFromThePauseMenuPaysItsCoinsIntoTheStore) {
  TempDir dir;
  const std::string script = dir.write("ride.txt",
                                       "at 7\n"
                                       "press Accelnow\n"
                                       "at 67\n"
                                       "click Showpauseset\n"
                                       "at 68\n"
                                       "click Homeclicked\n"
                                       "wait-for CloseAd within 5   # the interstitial over the results\n"
                                       "click CloseAd\n"
                                       "wait-for Nextbuttonclicked within 5\n"
                                       "click Nextbuttonclicked\n"
                                       "expect-log \"------- Menu ready\" within 5\n"
                                       "quit\n");
  const auto data = dir / "data";
  // The script holds the throttle; the autopilot steers through the traffic, shielded so the
  // ride is still on when the script pauses it.
  const auto result = runLanesplit({"--headless", "--ride", "free", "--autopilot", "--shielded", "--seed", "3", "--data-dir", data.string(),
                                    "--script", script, "--report", (dir / "r.json").string(), "--max-seconds",
                                    "120"});
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string report = testing_support::readFile(dir / "r.json");
  EXPECT_NE(report.find("\"exit_reason\":\"quit\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"Menu\""), std::string::npos) << report;
  const int coins = reportedCoins(report);
  ASSERT_GT(coins, 0) << report;
  StoreFile store(data);
  ASSERT_TRUE(store.open());
  EXPECT_EQ(store.integrity(), "ok");
  EXPECT_EQ(store.intValue("CarsTotalcash").value_or(-1), coins) << report;
}

// A ride straight from the command line loads the store as the menu does: a fresh folder gets
// the wallet, the bikes and the mission count before the ride begins.
TEST(RidePayoutProgram, ARideFromTheCommandLineStartsTheStoreAsTheMenuDoes) {
  for (const char* ride : {"free", "mission 4"}) {
    SCOPED_TRACE(ride);
    TempDir dir;
    const auto data = dir / "data";
    const auto result =
        runLanesplit({"--headless", "--ride", ride, "--seed", "1", "--data-dir", data.string(), "--max-seconds", "1"});
    ASSERT_EQ(result.status, 0) << result.output;
    StoreFile store(data);
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.intValue("CarsTotalcash").value_or(-1), 0);
    EXPECT_EQ(store.intValue("CarsTotalchallengesunlocked").value_or(-1), 1);
    EXPECT_EQ(store.textValue("Carsunlocked").value_or("").size(), 15u);
  }
}
