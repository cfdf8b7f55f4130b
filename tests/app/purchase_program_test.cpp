/*
 * Plays the paid unlocks through three launches of the program: a declined purchase, two approved
 * ones, and a start on wiped data that gets both back. What one launch leaves for the next lies on
 * disk under a single data folder, which serves both the game's store and the store account. After
 * each launch the exit status is checked first, since the stored values mean little if the script
 * stopped halfway.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/purchases/StoreAccount.h"
#include "support/Program.h"
#include "support/StoreFile.h"

using testing_support::kCloseMenuAd;
using testing_support::runLanesplit;
using testing_support::StoreFile;
using testing_support::TempDir;

namespace {

// Keeps the last 3000 characters, the part nearest a failure. The comparison stops the unsigned
// subtraction from wrapping: 5000 characters start at 2000, while 200 start at 0 and are returned
// whole.
std::string tail(const std::string& s) { return s.substr(s.size() > 3000 ? s.size() - 3000 : 0); }

struct PurchaseProgram : ::testing::Test {
  TempDir dir;
  std::filesystem::path data = dir / "data";

  // Launches the program anew on the same data folder. The answer, approve or decline, settles how
  // the store replies to purchases in that launch; play.txt is overwritten by each call.
  testing_support::ProgramResult play(const std::string& answer, const std::string& script) {
    return runLanesplit({"--headless", "--seed", "3", "--data-dir", data.string(), "--store", answer,
                         "--script", dir.write("play.txt", script), "--max-seconds", "120"});
  }
  // Opened again at each call, so it shows what the last launch left. An account that fails to
  // open comes back as an empty list.
  std::vector<engine::StoreAccount::Purchase> account() const {
    std::string error;
    auto a = engine::StoreAccount::open(data, error);
    return a ? a->all() : std::vector<engine::StoreAccount::Purchase>{};
  }
};

}  // namespace

TEST_F(PurchaseProgram, DeclineOneThenBuyAllBikesAndAllMissionsThenGetThemBackAfterTheDataIsWiped) {
  // Done ahead of the first launch, whose script goes straight for the menu; the third launch
  // shows the gift coming first once this mark is gone.
  testing_support::markWelcomeGiftOffered(data);

  // A locked mission asks the store for every mission; the player says no.
  auto declined = play("decline",
                       "expect-log \"Menu ready\" within 15\n"
                       "click ShowChallengespage\n"
                       "wait-for Challengeclicked(4) within 3\n"
                       "click Challengeclicked(4)\n"
                       "expect-log \"PurchaseFailureReason: UserCancelled\" within 5\n"
                       "wait-for BuyClicked(2) within 2   # the unlock button is still on sale\n"
                       "quit\n");
  ASSERT_EQ(declined.status, 0) << tail(declined.output);
  {
    StoreFile prefs(data);
    EXPECT_EQ(prefs.intValue("CarsTotalchallengesunlocked").value_or(-1), 1);
    // Checks that the key is absent, not that it holds some false value.
    EXPECT_FALSE(prefs.textValue("NoAds"));
  }
  EXPECT_TRUE(account().empty()) << "nothing charged";

  // All bikes from the garage's button, then all missions from the mission page's.
  auto bought = play("approve",
                     "expect-log \"Menu ready\" within 15\n"
                     "wait-for #Bikes offer CloseBtn within 5  # the bikes offer at this launch's menu\n"
                     "click #Bikes offer CloseBtn\n" +
                         std::string(kCloseMenuAd) +
                         "click ShowUpgradenow\n"
                     "wait-for Nextbuttonclicked within 3\n"
                     "click Nextbuttonclicked\n"
                     "wait-for Purchasebikenow within 2  # bike 2 is for sale\n"
                     "click BuyClicked(1)\n"
                     "expect-log \"Purchase Success product ID=::::lanesplit.allbikes\" within 5\n"
                     "wait-for Playbuttonclicked within 2 # and now it is owned\n"
                     "click Nextbuttonclicked\n"
                     "wait-for Playbuttonclicked within 2\n"
                     "click ShowMenunow\n"
                     "wait-for ShowChallengespage within 3\n"
                     "click ShowChallengespage\n"
                     "wait-for BuyClicked(2) within 3\n"
                     "click BuyClicked(2)\n"
                     "expect-log \"Purchase Success product ID=lanesplit.allmissions\" within 5\n"
                     "click ShowMenunow\n"
                     "wait-for ShowUpgradenow within 3\n"
                     "click ShowUpgradenow               # the garage asks for an interstitial\n"
                     "expect-log \"----NoAds purchased so returning..\" within 5\n"
                     "quit\n");
  ASSERT_EQ(bought.status, 0) << tail(bought.output);
  {
    StoreFile prefs(data);
    ASSERT_EQ(prefs.integrity(), "ok");
    EXPECT_EQ(prefs.textValue("Carsunlocked").value_or(""), std::string(15, '1'));
    EXPECT_EQ(prefs.intValue("CarsTotalchallengesunlocked").value_or(-1), 15);
    EXPECT_EQ(prefs.textValue("NoAds").value_or(""), "true") << "interstitials are off";
    EXPECT_EQ(prefs.intValue("UpgradeUnlockedA").value_or(-1), 1);
    EXPECT_EQ(prefs.intValue("LevelsUnlockedA").value_or(-1), 1);
  }
  // One purchase for the bikes and one for the missions. ASSERT matters: on an empty list the loop
  // below would pass without checking a thing.
  ASSERT_EQ(account().size(), 2u);
  for (const auto& p : account()) EXPECT_TRUE(p.complete) << p.product;

  // The game's data is lost; the store account is not.
  for (const char* f : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
    std::filesystem::remove(data / f);
  // The -wal file had to go too, since SQLite may keep committed data there that the main file
  // lacks. The store still answers approve, so a second purchase could go through if the game
  // asked for one; the later checks on the output and on the account size rule that out.
  auto restored = play("approve",
                       "expect-log \"Restored successfully\" within 5\n"
                       "wait-for claimBtnClick within 10   # a first launch again: the welcome gift\n"
                       "click claimBtnClick\n"
                       "expect-log \"Menu ready\" within 15\n"
                       "click ShowUpgradenow\n"
                       "wait-for Nextbuttonclicked within 3\n"
                       "click Nextbuttonclicked\n"
                       "wait-for Playbuttonclicked within 2\n"
                       "quit\n");
  ASSERT_EQ(restored.status, 0) << tail(restored.output);
  EXPECT_NE(restored.output.find("Restored id is=lanesplit.allbikes"), std::string::npos);
  EXPECT_NE(restored.output.find("Restored id is=lanesplit.allmissions"), std::string::npos);
  EXPECT_EQ(restored.output.find("process purchase"), std::string::npos) << "restored, not bought again";
  StoreFile prefs(data);
  ASSERT_EQ(prefs.integrity(), "ok");
  EXPECT_EQ(prefs.textValue("Carsunlocked").value_or(""), std::string(15, '1'));
  EXPECT_EQ(prefs.intValue("CarsTotalchallengesunlocked").value_or(-1), 15);
  EXPECT_EQ(prefs.textValue("NoAds").value_or(""), "true");
  EXPECT_EQ(prefs.textValue("IsRestored").value_or(""), "true");
  EXPECT_EQ(account().size(), 2u) << "no second charge";
}
