/*
 * Launches the game at chosen hours on one simulated phone and checks which reminders get
 * scheduled, what is stored between launches and what opening a reminder does. Stored values and
 * scheduled notifications outlast a launch, which is how one launch affects the next. launch()
 * opens the game and starts the push service at once; tests that must change the store or the
 * service first call open(), make the change and then call initOneSignalLocally() themselves.
 * Posting is asynchronous, so world time has to run before results are read.
 */
#include <gtest/gtest.h>

#include "content/PlayerServices.h"
#include "menus/Upgradepage.h"
#include "monetisation/AdManager.h"
#include "monetisation/ServiceHooks.h"
#include "platform/core/Log.h"
#include "services/ServicesFixture.h"

namespace {

using services_test::ServicesPhone;
using services_test::Text;
using R = NotificationController;

// One sequence of launches and the full schedule expected after the last of them. hours and texts_
// run in parallel: entry i of both describes the same notification.
struct ChainCase {
  const char* name;
  std::vector<Text> texts;
  int chain;
  bool upgradesBought, levelsBought;
  std::vector<double> launches;  // hours from the first launch
  std::vector<double> hours;     // every notification ever scheduled, in order
  std::vector<std::string> texts_;
};

class ReminderChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ReminderChain, SchedulesWhatEachLaunchShould) {
  const ChainCase& c = GetParam();
  ServicesPhone phone;
  phone.texts = c.texts;
  phone.chain = c.chain;
  for (double hour : c.launches) {
    // Opened without starting the push service, as the purchase flags must be stored before the
    // reminders are chosen.
    phone.open(hour);
    phone.store().setInt("UpgradeUnlockedA", c.upgradesBought ? 1 : 0);
    phone.store().setInt("LevelsUnlockedA", c.levelsBought ? 1 : 0);
    phone.notes().initOneSignalLocally();
    phone.world().seconds(1.5);
  }
  // The schedule also holds reminders already delivered, so the lists cover the whole history and
  // not just what is pending.
  EXPECT_EQ(phone.hours(), c.hours);
  std::vector<std::string> texts;
  for (const auto& p : phone.schedule()) texts.push_back(p.text);
  EXPECT_EQ(texts, c.texts_);
}

// Three texts without rewards: none is skipped, and the fourth reminder wraps round to "Reminder
// 0".
const std::vector<Text> kPlain{{R::None}, {R::None}, {R::None}};

// A new chain counts from the launch: at hour 49 the reminder of 48 is out, so the next is due at
// 49 + 48 = 97. A chain of three started at 0 is topped up at its end: at hour 50 one is out, and
// 144 + 48 = 192 is added. At hour 100 only 144 is left ahead and nothing is added. Bought levels
// skip the levels discount, bought upgrades skip both the upgrades discount and NoAds, and the
// next usable text takes the slot.
INSTANTIATE_TEST_SUITE_P(
    Launches, ReminderChain,
    ::testing::Values(
        ChainCase{"FirstLaunchOfTheDefaults", kPlain, 1, false, false, {0}, {48}, {"Reminder 0"}},
        ChainCase{"WithinTheIntervalNothing", kPlain, 1, false, false, {0, 24, 47}, {48}, {"Reminder 0"}},
        ChainCase{"AfterDeliveryTheNextText", kPlain, 1, false, false, {0, 49}, {48, 97},
                  {"Reminder 0", "Reminder 1"}},
        ChainCase{"TextsWrapAround", kPlain, 1, false, false, {0, 49, 98, 147}, {48, 97, 146, 195},
                  {"Reminder 0", "Reminder 1", "Reminder 2", "Reminder 0"}},
        ChainCase{"ChainOfThree", kPlain, 3, false, false, {0}, {48, 96, 144},
                  {"Reminder 0", "Reminder 1", "Reminder 2"}},
        ChainCase{"ThreeToppedUpAfter50Hours", kPlain, 3, false, false, {0, 50}, {48, 96, 144, 192},
                  {"Reminder 0", "Reminder 1", "Reminder 2", "Reminder 0"}},
        ChainCase{"RelaunchBeforeAnyDeliveryAddsNothing", kPlain, 3, false, false, {0, 1, 2, 30}, {48, 96, 144},
                  {"Reminder 0", "Reminder 1", "Reminder 2"}},
        ChainCase{"OnlyTheLastAheadNothing", kPlain, 3, false, false, {0, 100}, {48, 96, 144},
                  {"Reminder 0", "Reminder 1", "Reminder 2"}},
        ChainCase{"BoughtLevelsSkipTheirDiscount",
                  {{R::None}, {R::DiscountLevels}, {R::None}},
                  1, false, true, {0, 49}, {48, 97}, {"Reminder 0", "Reminder 2"}},
        ChainCase{"BoughtUpgradesSkipTheirsAndNoAds",
                  {{R::None}, {R::DiscountUpgrades}, {R::NoAds}, {R::DiscountLevels}},
                  1, true, false, {0, 49}, {48, 97}, {"Reminder 0", "Reminder 3"}},
        ChainCase{"EveryTextSkippedPostsNothing",
                  {{R::DiscountLevels}, {R::DiscountUpgrades}, {R::NoAds}},
                  3, true, true, {0, 49}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReminderTest, SendAfterIsTheUniversalFormInEnglishAndTheStoredTimeOneFixedForm) {
  ServicesPhone phone;
  phone.texts = kPlain;
  phone.launch(0);
  const auto planned = phone.push().schedule().at(0);
  const std::string stored = phone.store().getString("NotificationTime");
  // The time sent to the service and the one in the store differ in form but must name the same
  // moment. Twenty characters ending in Z fit a date and time to the second in UTC, with no
  // fraction.
  EXPECT_EQ(engine::DateText::parseRoundTrip(stored), planned.sendAfter) << stored;
  EXPECT_EQ(stored.size(), 20u);
  EXPECT_EQ(stored.back(), 'Z');
  EXPECT_EQ(phone.store().getString("firstTime"), "false");
  // Holds the index of the text to use next: 0 has just been posted, so 1 follows.
  EXPECT_EQ(phone.store().getInt("LastUsedNotificationID"), 1);
}

TEST(ReminderTest, ARelaunchBeforeAnyDeliveryLeavesTheStoredTimeAlone) {
  ServicesPhone phone;
  phone.chain = 3;
  phone.launch(0);
  const std::string stored = phone.store().getString("NotificationTime");
  // At hour 5 none of the three is out yet, so the chain is left as it stands and its stored time
  // must not move.
  phone.launch(5);
  EXPECT_EQ(phone.store().getString("NotificationTime"), stored);
}

TEST(ReminderTest, AnUnreadableStoredTimeCountsAsADeliveredChain) {
  ServicesPhone phone;
  phone.launch(0);
  // Day first and with slashes, which the fixed form does not allow. The launch at hour 1 then
  // starts a new chain at 1 + 48 = 49, although the reminder of 48 is still pending, and stores a
  // readable time again.
  phone.store().setString("NotificationTime", "25/12/2026 05:44:43");
  engine::LogCapture log;
  phone.launch(1);
  EXPECT_TRUE(log.containsError("NotificationTime could not be read"));
  EXPECT_EQ(phone.hours(), (std::vector<double>{48, 49}));
  EXPECT_TRUE(engine::DateText::parseRoundTrip(phone.store().getString("NotificationTime")).has_value());
}

TEST(ReminderTest, WithoutAPushTokenNothingIsPostedNorStored) {
  ServicesPhone phone;
  phone.launch(0);
  const std::string stored = phone.store().getString("NotificationTime");
  // By hour 49 the first reminder is out and a new one would be due, so an unchanged schedule can
  // be put down to the missing token.
  phone.open(49);
  phone.push().setTokenMissing(true);
  engine::LogCapture log;
  phone.notes().initOneSignalLocally();
  phone.world().seconds(1.5);
  EXPECT_TRUE(log.contains("Error Device not recognised"));
  EXPECT_EQ(phone.hours(), std::vector<double>{48});
  EXPECT_EQ(phone.store().getString("NotificationTime"), stored);
}

TEST(ReminderTest, AFailedPostEndsTheChainAndStoresTheTimeReached) {
  ServicesPhone phone;
  phone.chain = 3;
  phone.open(0);
  // Set between opening and starting the service, so that the very first post of the chain fails.
  phone.push().setPostsFail(true);
  engine::LogCapture log;
  phone.notes().initOneSignalLocally();
  phone.world().seconds(1.5);
  EXPECT_TRUE(log.contains("Notification Falied to post"));
  EXPECT_TRUE(phone.hours().empty());
  // The time reached is the start of the chain: the next launch lays it anew.
  const auto stored = engine::DateText::parseRoundTrip(phone.store().getString("NotificationTime"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_LE(std::chrono::abs(*stored - phone.at(0)), std::chrono::minutes(1));
}

// Opens the notification `id` at `hour` the way --open-notification does.
void openAt(ServicesPhone& phone, double hour, const std::string& id) {
  phone.open(hour);
  // Has to be named before the service starts, which is when the opening is handed over.
  phone.push().openOnStart(id);
  phone.notes().initOneSignalLocally();
  phone.world().seconds(1.5);
}

TEST(ReminderTest, TheCoinGiftIsPaidOnceOnOpening) {
  ServicesPhone phone;
  phone.texts = {{R::Coins, 200}, {R::None}};
  phone.launch(0);
  // The id is kept from the first launch, as later launches add reminders of their own to the
  // schedule.
  const std::string id = phone.push().schedule().at(0).id;
  // The amount travels as text, "200" and not 200.
  EXPECT_EQ(phone.schedule().at(0).data, nlohmann::json({{"coins", "200"}}));
  phone.launch(49);
  // Delivered but not opened: the cash is still 0, so the gift depends on the opening.
  EXPECT_EQ(phone.schedule().at(0).state, "shown");
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  engine::LogCapture log;
  std::vector<std::pair<int, int>> notices;
  ServiceHooks::openCoinsAddedPopUp = [&](int coins, int reason) { notices.emplace_back(coins, reason); };
  openAt(phone, 50, id);
  EXPECT_EQ(Upgradepage::CheckCash(), 200);
  // The notice names a reminder as the reason, not a watched video.
  EXPECT_EQ(notices, (std::vector<std::pair<int, int>>{{200, static_cast<int>(AdManager::RewardDescType::Notification)}}));
  EXPECT_TRUE(log.contains("coinsValue=200"));
  EXPECT_TRUE(log.contains("coins=200"));
  // The same id again an hour later: neither the cash nor the number of notices may grow.
  openAt(phone, 51, id);
  EXPECT_EQ(Upgradepage::CheckCash(), 200) << "opened twice, paid twice";
  EXPECT_EQ(notices.size(), 1u);
  // The hook outlives this test and captures notices by reference, so it must be emptied before
  // that vector goes away.
  ServiceHooks::openCoinsAddedPopUp = {};
}

TEST(ReminderTest, ANoadsDiscountChangesNothing) {
  ServicesPhone phone;
  phone.launch(0);
  // The ids arrive through a callback, so world time runs for 0.3 s before the pair is returned.
  const auto [userId, token] = [&] {
    std::pair<std::string, std::string> ids;
    phone.push().idsAvailable([&](const std::string& u, const std::string& t) { ids = {u, t}; });
    phone.world().seconds(0.3);
    return ids;
  }();
  std::string id;
  // Posted by hand to carry exactly this data. It is due at hour 1 and opened at hour 2.
  phone.push().postNotification({{"contents", {{"en", "No ads!"}}},
                                 {"include_player_ids", {userId}},
                                 {"send_after", engine::DateText::universalFull(phone.at(1))},
                                 {"data", {{"discount", "noads"}}}},
                                [&](const nlohmann::json& r) { id = r["id"]; }, nullptr);
  phone.world().seconds(0.3);
  ASSERT_FALSE(id.empty());
  engine::LogCapture log;
  openAt(phone, 2, id);
  EXPECT_TRUE(log.contains("----- Got Levels Discount Notification"));
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
}

struct DiscountCase {
  const char* name;
  int type;
  bool upgradeFlag, levelsFlag;
};

class DiscountReminder : public ::testing::TestWithParam<DiscountCase> {};

TEST_P(DiscountReminder, OpeningItFlagsItsOfferForTheMenu) {
  // Both flags are static, so they are cleared before the launch and again at the end, to keep one
  // case from colouring the next.
  AdManager::IsOpenUpgradeDiscountFrmPush = AdManager::IsOpenLevelDiscountFrmPush = false;
  ServicesPhone phone;
  // A single text, so the first scheduled reminder is certain to be of the type under test.
  phone.texts = {{GetParam().type}};
  phone.launch(0);
  const std::string id = phone.push().schedule().at(0).id;
  openAt(phone, 49, id);
  EXPECT_EQ(AdManager::IsOpenUpgradeDiscountFrmPush, GetParam().upgradeFlag);
  EXPECT_EQ(AdManager::IsOpenLevelDiscountFrmPush, GetParam().levelsFlag);
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  AdManager::IsOpenUpgradeDiscountFrmPush = AdManager::IsOpenLevelDiscountFrmPush = false;
}

INSTANTIATE_TEST_SUITE_P(Offers, DiscountReminder,
                         ::testing::Values(DiscountCase{"Upgrades", R::DiscountUpgrades, true, false},
                                           DiscountCase{"NoAdsOpensTheUpgradesOffer", R::NoAds, true, false},
                                           DiscountCase{"Levels", R::DiscountLevels, false, true},
                                           DiscountCase{"Plain", R::None, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReminderTest, WithoutConfiguredIdsTheCategoryChoosesTheBuiltInOne) {
  ServicesPhone phone;
  phone.open(0);
  AdManager& ad = phone.world().createObject("AdManager").addComponent<AdManager>();
  ad.Game_Category = AdManager::GameCategory::Racing;
  // Emptied after opening, as the phone sets an id there; with an id in place the category would
  // not be consulted.
  phone.notes().OneSignalAppID.clear();
  phone.notes().BuiltInAppIds = content::builtInPushAppIds();
  phone.notes().initOneSignalLocally();
  phone.notes().initOneSignalLocally();  // both readers may call it: the service starts once
  phone.world().seconds(1.5);
  EXPECT_EQ(phone.push().appId(), "1feec729-ab1f-4263-b2fd-eac86be68458");
  // One reminder in spite of two calls: the second start posted nothing.
  EXPECT_EQ(phone.push().schedule().size(), 1u);
}

TEST(ReminderTest, TheTestBindingPostsTheCurrentTextSoonAndLeavesTheChainAlone) {
  ServicesPhone phone;
  // The launch uses index 0, which leaves the NoAds text at index 1 as the current one for the
  // test binding.
  phone.texts = {{R::None}, {R::NoAds}, {R::None}};
  phone.launch(0);
  const std::string stored = phone.store().getString("NotificationTime");
  ASSERT_TRUE(phone.notes().callOperation("sendTestNotification", 90));
  phone.world().seconds(1.0);
  const auto planned = phone.schedule();
  ASSERT_EQ(planned.size(), 2u);
  EXPECT_EQ(planned[1].text, "Reminder 1");
  EXPECT_TRUE(planned[1].data.is_null()) << "a NoAds text carries nothing here";
  // 90 s are 0.025 h, and the hours are rounded to tenths.
  EXPECT_EQ(planned[1].hour, 0.0);  // 90 s ahead
  // The binding moves on to the next text like a normal post, but the stored time of the chain
  // stays as it was.
  EXPECT_EQ(phone.store().getInt("LastUsedNotificationID"), 2);
  EXPECT_EQ(phone.store().getString("NotificationTime"), stored);
}

TEST(ReminderTest, ReceivedWhileRunningOnlyLogs) {
  ServicesPhone phone;
  phone.texts = {{R::Coins, 200}};
  phone.launch(0);
  engine::LogCapture log;
  // Moves the clock past the delivery at hour 48 while the game runs, with no new launch and
  // without opening the reminder.
  phone.setHour(48.1);
  phone.world().seconds(1.0);
  EXPECT_TRUE(log.contains("GameControllerExample:HandleNotificationReceived: Reminder 0"));
  EXPECT_TRUE(log.contains("displayType: Notification"));
  EXPECT_TRUE(log.contains("[HandleNotificationReceived] message Reminder 0, additionalData: {\"coins\":\"200\"}"));
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
}

}  // namespace
