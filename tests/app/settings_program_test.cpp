#include <gtest/gtest.h>

#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

// The whole program twice on one data folder, as a player would meet it: the first launch
// rebinds the throttle to J on the settings page and lowers the music; after a restart J rides
// the bike (its throttle button logs "Accel") and the up arrow no longer does.
TEST(SettingsProgram, ARebindingSurvivesARestartAndDrivesTheRide) {
  TempDir dir;
  const std::string data = (dir / "data").string();
  testing_support::markWelcomeGiftOffered(dir / "data");
  const std::string settings = dir.write("settings.txt",
                                         "expect-log \"Menu ready\" within 3\n"
                                         "click ShowSettingsnow\n"
                                         "wait-for Rebindkey(0) within 3\n"
                                         "click Rebindkey(0)\n"
                                         "wait 0.1\n"
                                         "key J down\n"
                                         "expect-log \"settings: THROTTLE is now J\" within 1\n"
                                         "key J up\n"
                                         "click Volumedown(1)\n"
                                         "quit\n");
  auto first = runLanesplit(
      {"--headless", "--seed", "1", "--data-dir", data, "--script", settings, "--max-seconds", "20"});
  ASSERT_EQ(first.status, 0) << first.output;
  {
    StoreFile store(dir / "data");
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.textValue("SettingsKeyThrottle"), "J");
    EXPECT_EQ(store.intValue("SettingsMusicVolume"), 90);
  }
  const std::string ride =
      dir.write("ride.txt",
                "wait 7\n"
                "key UpArrow down\n"
                "wait 0.5\n"
                "key UpArrow up\n"
                "expect-log \"Accel\" within 0.1\n"  // nothing since the wait: must fail if Up rode
                "quit\n");
  auto upArrow = runLanesplit({"--headless", "--seed", "1", "--data-dir", data, "--ride", "free", "--script",
                               ride, "--max-seconds", "20"});
  EXPECT_EQ(upArrow.status, 3) << "the up arrow still works the throttle:\n" << upArrow.output;
  const std::string rideJ = dir.write("ride-j.txt",
                                      "wait 7\n"
                                      "key J down\n"
                                      "expect-log \"Accel\" within 0.5\n"
                                      "key J up\n"
                                      "quit\n");
  auto j = runLanesplit({"--headless", "--seed", "1", "--data-dir", data, "--ride", "free", "--script", rideJ,
                         "--max-seconds", "20"});
  EXPECT_EQ(j.status, 0) << j.output;
}
