/*
 * Drives whole trips from the menu into a ride or race and back, then checks the money. Each test
 * plays a script through the fixture's play(), which runs the program on a temporary data folder
 * and has it write a JSON report. The report's figures are then compared with what the store in
 * that same folder holds, so play() must come before report() and before the store is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/Bikes.h"
#include "platform/store/Prefs.h"
#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::kCloseMenuAd;
using testing_support::readFile;
using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

// Takes the first place where the quoted key and its colon appear and lets atoi read up to the
// first non-digit. In {"coins":42,"x":1} the key text starts at 1 and is 8 long, so reading starts
// at 9 and gives 42. A missing key gives -1.
int intValue(const std::string& json, const std::string& key) {
  const std::string quoted = "\"" + key + "\":";
  const std::size_t at = json.find(quoted);
  return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + quoted.size());
}

// GoogleTest builds a new fixture for each test, so coins and bikes from one test do not reach the
// other.
struct MenuLoop : ::testing::Test {
  // Declared before data, which is built from it; members are initialised in declaration order.
  TempDir dir;
  std::filesystem::path data = dir / "data";
  MenuLoop() { testing_support::markWelcomeGiftOffered(data); }

  // The 900 second limit has to stay above the longest wait in the scripts, 600 seconds for the
  // race, plus the steps around it.
  testing_support::ProgramResult play(const std::string& script) {
    return runLanesplit({"--headless", "--autopilot", "--seed", "2", "--data-dir", data.string(), "--script",
                         dir.write("play.txt", script), "--report", (dir / "r.json").string(), "--max-seconds",
                         "900"});
  }
  std::string report() const { return readFile(dir / "r.json"); }
};

}  // namespace

// The script leaves the ride from the pause menu when it can; the if-shown steps are passed over
// when a crash has already brought up the results.
TEST_F(MenuLoop, AFreeRideChosenInTheMenusEndsBackOnTheDayAndNightPageWithItsCoinsPaid) {
  const auto result = play(
      "expect-log \"Menu ready\" within 5\n" +
      std::string(kCloseMenuAd) +
      "click ShowModesNow\n"
      "wait-for ShowDayNightmodeselection within 3\n"
      "click ShowDayNightmodeselection\n"
      "wait-for Onewayclicked(0) within 3\n"
      "click Onewayclicked(0)             # day, one-way: on to the garage\n"
      "wait-for Playbuttonclicked within 3\n"
      "click Playbuttonclicked\n"
      "wait-for Showpauseset within 15    # the ride, after the loading wait\n"
      "wait 60                            # the autopilot rides\n"
      "click Showpauseset if-shown        # home from the pause menu, if it has not crashed out\n"
      "click Homeclicked if-shown\n"
      "wait-for Nextbuttonclicked within 5\n"
      "click Nextbuttonclicked\n"
      "expect-log \"Menu ready\" within 10\n"
      "wait-for Onewayclicked(0) within 5  # back where the ride was chosen\n"
      "quit\n");
  ASSERT_EQ(result.status, 0) << result.output.substr(result.output.size() > 3000 ? result.output.size() - 3000 : 0);
  const std::string json = report();
  // The closing bracket is part of the searched text, so an extra scene after the second Menu
  // fails too.
  EXPECT_NE(json.find(R"("scenes":["first","Menu","Ingame","Menu"])"), std::string::npos) << json;
  const int coins = intValue(json, "coins");
  EXPECT_GT(intValue(json, "distance"), 100) << json;
  // Also catches a report without the key, since intValue() then gives -1.
  EXPECT_GT(coins, 0) << json;
  EXPECT_EQ(intValue(json, "payout"), coins) << json;
  StoreFile store(data);
  ASSERT_TRUE(store.open());
  // No coins were saved beforehand, so the balance must equal this one ride's payout.
  EXPECT_EQ(store.intValue("CarsTotalcash").value_or(-1), coins) << json;
}

TEST_F(MenuLoop, BuyingTheSecondBikeAndRacingOnItKeepsTheBikeAndTheCoinsLeftAndWon) {
  // Must cover the second bike's price, or the purchase in the script cannot go through.
  constexpr int kSaved = 20000;
  {
    // The inner block ends the life of prefs before play() starts the program on the same folder.
    auto prefs = engine::Prefs::open(data);
    prefs->setInt("CarsTotalcash", kSaved);
    prefs->setString("CarsUsername", "Rider");  // the name page has been passed before
  }
  // Read from the catalogue so that a price change does not break the sum at the end.
  const int price = content::bikeCatalogue()[1].price;
  const auto result = play(
      "expect-log \"Menu ready\" within 5\n" +
      std::string(kCloseMenuAd) +
      "click ShowModesNow\n"
      "wait-for Multiplayerbuttonclick within 3\n"
      "click Multiplayerbuttonclick       # a race: on to the garage\n"
      "wait-for Playbuttonclicked within 3  # the first bike, owned\n"
      "click Nextbuttonclicked            # the second bike, for sale\n"
      "wait-for Purchasebikenow within 3\n"
      "click Purchasebikenow\n"
      "wait-for Playbuttonclicked within 3\n"
      "click Playbuttonclicked\n"
      "wait-for Showpauseset within 30    # after the search for an opponent\n"
      "wait-for Nextbuttonclicked within 600  # the race decided, its results\n"
      "wait-for CloseAd within 10         # the interstitial over the results, closed as a player does\n"
      "click CloseAd\n"
      "wait-for Nextbuttonclicked within 2  # the results again, once the ad has gone\n"
      "click Nextbuttonclicked\n"
      "expect-log \"Menu ready\" within 10\n"
      "wait-for Playbuttonclicked within 5  # a race leads back to the garage\n"
      "quit\n");
  ASSERT_EQ(result.status, 0) << result.output.substr(result.output.size() > 3000 ? result.output.size() - 3000 : 0);
  const std::string json = report();
  EXPECT_NE(json.find("\"race_winner\":"), std::string::npos) << json;
  const int payout = intValue(json, "payout");
  // A race may pay more than the coins collected, so this is a lower bound, unlike the free ride's
  // equality.
  EXPECT_GE(payout, intValue(json, "coins")) << json;
  StoreFile store(data);
  ASSERT_TRUE(store.open());
  // The first two places are 1: the bike owned at the start and the one just bought.
  EXPECT_EQ(store.textValue("Carsunlocked").value_or(""), "110000000000000");
  // With a price of 5000 and a payout of 300, for example, 20000 - 5000 + 300 leaves 15300.
  EXPECT_EQ(store.intValue("CarsTotalcash").value_or(-1), kSaved - price + payout) << json;
}
