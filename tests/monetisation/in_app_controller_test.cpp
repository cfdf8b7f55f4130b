/*
 * Checks what a purchase, a refusal and a restore do to the saved game. A StoreWorld plays the
 * store with a chosen Answer; the tests buy by position, or call the store controller directly,
 * then compare preferences, log lines and the store's own list of purchases. Preferences live in a
 * database in the data folder, while ownership belongs to the account and survives the loss of
 * that database. Values that stand for an earlier launch must be set before launch().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "monetisation/AdManager.h"
#include "monetisation/LevelsInAppPage.h"
#include "monetisation/UpgradesInAppPage.h"
#include "platform/core/Log.h"
#include "platform/host/Notice.h"
#include "support/Program.h"
#include "support/StoreFixture.h"

using store_test::Answer;
using store_test::StoreWorld;
using testing_support::TempDir;

namespace {

// One character per bike, '1' for owned: a new player has just the first of fifteen.
constexpr const char* kFreshMask = "100000000000000";
constexpr const char* kAllBikes = "111111111111111";

// Counts log lines that contain the text, not occurrences, so a line with the text twice adds 1.
int count(const engine::LogCapture& log, const std::string& text) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const auto& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

struct Outcome {
  const char* what;
  int index;
  bool oneTime;
  const char* mask;
  int missions;
  int upgradesBought;  // "UpgradeUnlockedA"
  int levelsBought;    // "LevelsUnlockedA"
  // Null when no particular line is expected for the product.
  const char* logged;
};

}  // namespace

TEST(InAppPurchase, EachProductSwitchesAdsOffAndUnlocksOnlyWhatItSells) {
  // Any purchase switches ads off, even a consumable. Beyond that, position 5 has the same effect
  // as 1 (all bikes, UpgradeUnlockedA) and 6 the same as 2 (fifteen missions, LevelsUnlockedA);
  // position 3 unlocks nothing more.
  const Outcome cases[] = {
      {"a consumable", 0, false, kFreshMask, 1, 0, 0, nullptr},
      {"no ads", 0, true, kFreshMask, 1, 0, 0, "Purchase Success product ID=lanesplit.noads"},
      {"all bikes", 1, true, kAllBikes, 1, 1, 0, "Purchase Success product ID=::::lanesplit.allbikes"},
      {"all bikes at half price", 5, true, kAllBikes, 1, 1, 0,
       "Purchase Success product ID=::::lanesplit.allbikes.half"},
      {"all missions", 2, true, kFreshMask, 15, 0, 1, "Purchase Success product ID=lanesplit.allmissions"},
      {"all missions at half price", 6, true, kFreshMask, 15, 0, 1,
       "Purchase Success product ID=lanesplit.allmissions.half"},
      {"a no-ads price tier", 3, true, kFreshMask, 1, 0, 0, nullptr},
  };
  for (const Outcome& c : cases) {
    StoreWorld s;
    s.launch();
    engine::LogCapture log;
    s.buy(c.index, c.oneTime);
    // Exactly one line, so a purchase that was processed twice would fail here even though the
    // preferences might look the same.
    EXPECT_EQ(count(log, "------------------ process purchase"), 1) << c.what;
    EXPECT_EQ(s.prefs().getString("NoAds"), "true") << c.what;
    EXPECT_EQ(s.prefs().getString("Carsunlocked"), c.mask) << c.what;
    EXPECT_EQ(s.prefs().getInt("CarsTotalchallengesunlocked"), c.missions) << c.what;
    EXPECT_EQ(s.prefs().getInt("UpgradeUnlockedA"), c.upgradesBought) << c.what;
    EXPECT_EQ(s.prefs().getInt("LevelsUnlockedA"), c.levelsBought) << c.what;
    EXPECT_EQ(s.prefs().getInt("CarsTotalcash"), 0) << c.what << ": no product pays coins";
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    // The store was told: the purchase is finished, a consumable consumed.
    ASSERT_EQ(s.purchases().size(), 1u) << c.what;
    EXPECT_TRUE(s.purchases()[0].complete) << c.what;
    // Position 0 is both a consumable and the no-ads product, so the expected answer differs
    // between the first two rows: false after the consumable, true after no ads.
    EXPECT_EQ(s.store().IsRestorableProduct(c.index), c.oneTime) << c.what;
    // A second capture, so the line can come only from this ShowAd() call and not from the
    // purchase before it.
    engine::LogCapture ads;
    AdManager::instance->ShowAd();
    EXPECT_TRUE(ads.contains("----NoAds purchased so returning..")) << c.what << ": interstitials are off";
  }
}

TEST(InAppPurchase, AnUnlockBoughtSilencesItsOfferForGood) {
  struct Case {
    const char* what;
    int bought;  // -1: nothing
    bool bikesOffer;
    bool missionsOffer;
  };
  const Case cases[] = {
      {"nothing bought", -1, true, true},
      {"all bikes", 1, false, true},
      {"all bikes at half price", 5, false, true},
      {"all missions at half price", 6, true, false},
  };
  for (const Case& c : cases) {
    StoreWorld s;
    s.launch();
    if (c.bought >= 0) s.buy(c.bought);
    // The host's configuration opens them on the third garage and the fourth mission page visit.
    bool bikes = false;
    bool missions = false;
    // Four rounds cover both offers, the garage's on visit 3 and the mission page's on visit 4.
    // Each result is collected with ||, because an offer seen once must still count after later
    // visits without it.
    for (int visit = 0; visit < 4; ++visit) {
      s.click("ShowUpgradenow");
      bikes = bikes || s.shown(UpgradesInAppPage::instance->gameObject());
      // Closed after its state has been read and before the next click, so that an open offer does
      // not stand in the way of the menu.
      UpgradesInAppPage::instance->Close();
      s.click("ShowMenunow");
      s.click("ShowChallengespage");
      missions = missions || s.shown(LevelsInAppPage::instance->gameObject());
      LevelsInAppPage::instance->Close();
      s.click("ShowMenunow");
    }
    EXPECT_EQ(bikes, c.bikesOffer) << c.what;
    EXPECT_EQ(missions, c.missionsOffer) << c.what;
  }
}

TEST(InAppPurchase, TheAllMissionsProductNeverClosesAMissionAlreadyWon) {
  StoreWorld s;
  // The count runs one past the last mission won, so 16 means that all fifteen are done. The
  // product sets 15 for a new player; writing that here would take a won mission away.
  s.prefs().setInt("CarsTotalchallengesunlocked", 16);  // all fifteen won
  s.launch();
  s.buy(2);
  EXPECT_EQ(s.prefs().getInt("CarsTotalchallengesunlocked"), 16);
}

TEST(InAppPurchase, RequestsTheStoreCannotTakeStartNothing) {
  struct Case {
    const char* what;
    Answer answer;
    double settle;  // seconds the store had before the request
    int index;
    const char* logged;
  };
  // A settle time of 0 sends the request after a single frame, before the store is ready. Position
  // 9 lies beyond the product list and must be turned down without a crash, so no particular
  // message is required.
  const Case cases[] = {
      {"before the store answered", Answer::Approve, 0.0, 1, "BuyProductID FAIL. Not initialized."},
      {"store unavailable", Answer::Unavailable, 1.0, 1, "BuyProductID FAIL. Not initialized."},
      {"unlisted product", Answer::Approve, 1.0, 3,
       "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"},
      {"a position past the list", Answer::Approve, 1.0, 9, nullptr},
  };
  for (const Case& c : cases) {
    StoreWorld s(c.answer);
    // Loads the scene directly instead of calling launch(), which keeps control over how long the
    // store has had before the request.
    ASSERT_TRUE(s.world.loadSceneNow("first"));
    // Changed before the first frame, so the store is set up with the unlisted product already in
    // its list.
    s.store().NonConsumableProducts[3] = "lanesplit.unlisted";  // a scene setting the listing lacks
    s.world.frames(1);
    s.world.seconds(c.settle);
    engine::LogCapture log;
    s.store().BuyProductID(c.index, true, nullptr);
    // Gives a purchase that was started by mistake time to finish; without the wait, the checks
    // for an empty result would prove little.
    s.world.seconds(1.5);
    EXPECT_TRUE(log.contains("--------- BuyProductID")) << c.what;
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    EXPECT_FALSE(log.contains("Purchasing product asychronously")) << c.what;
    EXPECT_FALSE(log.contains("OnPurchaseFailed")) << c.what << ": no store answer to wait for";
    EXPECT_TRUE(s.purchases().empty()) << c.what;
    EXPECT_FALSE(s.prefs().hasKey("NoAds")) << c.what;
  }
}

TEST(InAppPurchase, AnUnavailableStoreLeavesTheGameRunningAndThePricesAsLastSeen) {
  StoreWorld s(Answer::Unavailable);
  s.prefs().setString("nonConsumableProducts_1", "€4.99");  // from an earlier launch
  engine::LogCapture log;
  s.launch(2.0);
  EXPECT_TRUE(log.contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  EXPECT_TRUE(log.contains("Menu ready"));
  EXPECT_FALSE(s.store().IsInitialized());
  EXPECT_EQ(s.prefs().getString("nonConsumableProducts_1"), "€4.99");
  // No price was ever saved for position 0, and a store that cannot be reached must not create an
  // entry for it.
  EXPECT_FALSE(s.prefs().hasKey("nonConsumableProducts_0"));
}

TEST(InAppPurchase, TheStorePricesAreKeptForTheButtons) {
  StoreWorld s;
  s.launch();
  // The key is the name of the product list followed by the position, so one-time product 0 and
  // consumable 0 do not overwrite each other.
  EXPECT_EQ(s.prefs().getString("nonConsumableProducts_1"), "€4.99");
  EXPECT_EQ(s.prefs().getString("nonConsumableProducts_5"), "€2.49");
  EXPECT_EQ(s.prefs().getString("consumableProducts_0"), "€0.99");
}

TEST(InAppPurchase, ARefusedOrFailedPurchaseAppliesNothingAndSaysWhy) {
  struct Case {
    Answer answer;
    const char* reason;
  };
  // Both answers must leave the game untouched; they differ only in the reason that is logged.
  for (const Case& c : {Case{Answer::Decline, "UserCancelled"}, Case{Answer::Fail, "PaymentDeclined"}}) {
    StoreWorld s(c.answer);
    s.launch();
    engine::LogCapture log;
    s.buy(1);
    EXPECT_TRUE(log.contains(std::string("OnPurchaseFailed: FAIL. Product: 'lanesplit.allbikes', "
                                         "PurchaseFailureReason: ") +
                             c.reason));
    EXPECT_FALSE(log.contains("process purchase"));
    EXPECT_FALSE(s.prefs().hasKey("NoAds"));
    EXPECT_EQ(s.prefs().getString("Carsunlocked"), kFreshMask);
    EXPECT_TRUE(s.purchases().empty()) << "nothing charged";
  }
}

TEST(InAppPurchase, AFailedPurchaseFromTheGarageOnlyLogsTheFailure) {
  StoreWorld s(Answer::Fail);
  s.launch();
  s.click("ShowUpgradenow");
  s.click("Nextbuttonclicked");
  engine::LogCapture log;
  s.click("Purchasebikenow");  // no coins: the garage asks the store for every bike
  EXPECT_TRUE(log.contains("Load in app now"));
  EXPECT_TRUE(log.contains("OnPurchaseFailed: FAIL. Product: 'lanesplit.allbikes'"));
  // A press on a buy button logs this callback when the purchase fails. The garage's own request
  // must not, so the failure shows up in the store's log line alone.
  EXPECT_FALSE(log.contains("InAppFailedCallBack"));
  EXPECT_EQ(s.prefs().getString("Carsunlocked"), kFreshMask);
}

TEST(InAppRestore, ADeviceOwningTheMissionsGetsThemBackAtEveryLaunchAndTheNoticeOnce) {
  TempDir dir;
  const auto data = dir / "data";
  store_test::ownOnAccount(data, {"lanesplit.allmissions"});
  struct Launch {
    bool wipePrefsFirst;
    bool notice;
  };
  // The first launch ever, a later one, and one after the game's data was wiped.
  for (const Launch& l : {Launch{false, true}, Launch{false, false}, Launch{true, true}}) {
    if (l.wipePrefsFirst) {
      // SQLite keeps recent writes in the -wal file, with -shm as its index, so both go together
      // with the database. Removing a file that is not there is no error.
      for (const char* f : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
        std::filesystem::remove(data / f);
    }
    engine::LogCapture log;
    {
      // The inner block closes the game before the log is counted and before the next round
      // deletes its database files, while the log outlives it.
      StoreWorld s(Answer::Approve, data);
      // Reset on every round, so the 15 read below must come from this launch's restore and not
      // from a value saved by the one before.
      s.prefs().setInt("CarsTotalchallengesunlocked", 1);  // as if the count had been lost
      s.launch();
      EXPECT_EQ(s.prefs().getInt("CarsTotalchallengesunlocked"), 15);
      EXPECT_EQ(s.prefs().getInt("LevelsUnlockedA"), 1);
      EXPECT_EQ(s.prefs().getString("NoAds"), "true");
      EXPECT_EQ(s.prefs().getString("Carsunlocked"), kFreshMask) << "only what was bought";
      EXPECT_EQ(s.prefs().getString("IsRestored"), "true");
      if (l.notice) {
        EXPECT_EQ(engine::Notice::current(s.world), "Restored successfully") << "shown to the player";
      }
    }
    EXPECT_EQ(count(log, "Restored id is=lanesplit.allmissions"), 1);
    // The quiet launch is checked here: the block above looks at the notice only when one is
    // expected, and this count must be 0 otherwise.
    EXPECT_EQ(count(log, "notice: Restored successfully"), l.notice ? 1 : 0);
    EXPECT_FALSE(log.contains("process purchase")) << "a restore raises no success";
  }
}
