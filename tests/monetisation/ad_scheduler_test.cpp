/*
 * Checks when the ad scheduler shows an ad, an offer or a prompt, which network's turn it is, and
 * what a rewarded video pays. Tests set the manager's lists, delays and stored preferences
 * directly, call it as the game would on a page visit, and move simulated time on to just before
 * or after the moment of interest. Results are read from the screen, the wallet, the log and the
 * rotation index. Every scenario starts from a new AdWorld, because visit counts, waiting
 * callbacks and rotation carry over within one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "monetisation/AdWorld.h"

using ad_test::AdWorld;
using Page = AdManager::PageType;

namespace {

// ------------------------------------------------------------------ rotation

struct RotationCase {
  const char* name;
  std::vector<int> list;
  // Indexes into list, not network numbers; -1 means there is no slot at all.
  std::vector<int> positions;  // after the first search, then after each further search
};

class Rotation : public ::testing::TestWithParam<RotationCase> {};

// A search moves on by one slot, wrapping at the end, until it finds a non-zero entry or has made
// three steps. For {0, 0, 0, 2} the first search tries 0, 1 and 2 and stops on the empty slot 2;
// the next finds 3; the one after wraps through 0 and 1 to 2 again.
TEST_P(Rotation, SkipsEmptySlotsButTakesAtMostThreeStepsASearch) {
  const RotationCase& c = GetParam();
  AdWorld ads;
  // Loops over pointers, since a braced list of the vectors themselves would hold copies and leave
  // the manager unchanged. Both rotations get the same list and must move alike.
  for (auto* list : {&ads.manager->RotationAdsList, &ads.manager->RotationVideoAdsList}) *list = c.list;
  ads.manager->SetInitialAdIndex();
  std::vector<int> interstitial{ads.manager->AdIndexAtRAdsList};
  std::vector<int> video{ads.manager->AdIndexAtVideoRAdsList};
  while (interstitial.size() < c.positions.size()) {
    // The steps of a search are counted in this field, so it goes back to zero first; otherwise
    // the steps of the last search would use up part of the three.
    ads.manager->RotationAdCheckCount = 0;
    ads.manager->setNextInterstitialAdIndex();
    interstitial.push_back(ads.manager->AdIndexAtRAdsList);
    ads.manager->RotationVideoAdCheckCount = 0;
    ads.manager->setNextVideoAdIndex();
    video.push_back(ads.manager->AdIndexAtVideoRAdsList);
  }
  EXPECT_EQ(interstitial, c.positions);
  EXPECT_EQ(video, c.positions);
}

// In gapInTheMiddle slot 1 is skipped each time, giving 0, 2, 0, 2. With allEmpty each search
// stops after three steps instead of looping for ever: 0, 1, 0 ends on 0, and the next, 1, 0, 1,
// ends on 1.
INSTANTIATE_TEST_SUITE_P(
    Lists, Rotation,
    ::testing::Values(RotationCase{"builtIn", {1, 2, 3}, {0, 1, 2, 0}},
                      RotationCase{"threeEmptyFirst", {0, 0, 0, 2}, {2, 3, 2}},
                      RotationCase{"gapInTheMiddle", {2, 0, 3}, {0, 2, 0, 2}},
                      RotationCase{"oneNetwork", {0, 1}, {1, 1, 1}},
                      RotationCase{"allEmpty", {0, 0}, {0, 1, 0}},
                      RotationCase{"empty", {}, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdScheduler, BuiltInListsServeIronSourceThenAdMobThenVantorThenIronSourceAgain) {
  AdWorld ads;
  // With no gap between ads each ShowAd call may show one, so the order depends on the rotation
  // alone.
  ads.manager->AdDelay = 0;
  ads.facade->RequestAdmobInterstitial();
  ads.facade->LoadIronSourceInterstitial();
  // Vantor's turn comes third, and its interstitial is switched on separately from the two loads
  // above.
  ads.facade->IsEnableVantorInterstital = true;
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    ads.settle(0.3);  // loads done, the last ad not yet over
    ads.manager->ShowAd();
    shown.push_back(ads.onScreen());
    ads.settle(1.2);  // it plays out; the facade loads the next ones
    ads.facade->RequestAdmobInterstitial();
    ads.facade->LoadIronSourceInterstitial();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"ironsource", "admob", "vantor", "ironsource"}));
}

// The first search ends on slot 2, which is empty. ShowAd then shows nothing but still counts as a
// turn: the index moves to 3 and the gap starts again from the current time.
TEST(AdScheduler, AnEmptySlotUsesUpTheGapAndMovesTheRotationOn) {
  AdWorld ads;
  ads.manager->RotationAdsList = {0, 0, 0, 2};
  ads.manager->SetInitialAdIndex();
  ASSERT_EQ(ads.manager->AdIndexAtRAdsList, 2);
  ads.manager->ShowAd();
  EXPECT_TRUE(ads.log.containsError("----------- Ads Not Activated"));
  EXPECT_EQ(ads.manager->AdIndexAtRAdsList, 3);
  EXPECT_FLOAT_EQ(ads.manager->LastAdShownTime, static_cast<float>(ads.world.clock().time()));
  EXPECT_EQ(ads.onScreen(), "");
}

// ------------------------------------------------------------------ the gap and the delayed load

TEST(AdScheduler, LevelCompleteWithinTheGapWaitsAndShowsNothing) {
  AdWorld ads;
  ads.facade->LoadIronSourceInterstitial();
  ads.manager->AdDelay = 90;
  ads.manager->LcAdDelay = 2.0f;
  // The gap starts now. The level ends 30 s later and the ad is considered 2 s after that, at 32 s
  // of 90, so it has to be held back.
  ads.manager->LastAdShownTime = static_cast<float>(ads.world.clock().time());
  ads.world.seconds(30.0);
  ads.manager->RunActions(Page::LC, 1, 0);
  // Just past the 2 s delay, so the decision has been made and its log line can be checked.
  ads.world.seconds(2.1);
  EXPECT_TRUE(ads.log.containsError("------- Wait for addelay or Ads Not Activated"));
  EXPECT_EQ(ads.onScreen(), "");
  EXPECT_EQ(ads.manager->AdIndexAtRAdsList, 0);  // the rotation stays
}

TEST(AdScheduler, ARequestInsideTheGapLoadsHalfwayThroughWhatIsLeft) {
  AdWorld ads;
  ads.manager->AdDelay = 90;
  // AdMob comes first because its interstitial object shows when a load begins: the pointer is
  // empty until then.
  ads.manager->RotationAdsList = {2, 1};
  ads.manager->SetInitialAdIndex();
  ads.manager->LastAdShownTime = static_cast<float>(ads.world.clock().time());
  const double start = ads.world.clock().time();
  // At 50 s of a 90 s gap 40 s are left, and half of that is 20 s, so the load is due at 70 s. The
  // checks at 69.9 s and 70.1 s close in on that moment from both sides.
  ads.world.seconds(50.0);
  ads.manager->RequestAd();
  EXPECT_FALSE(ads.facade->AdmobInterstitial);
  ads.world.seconds(19.9);
  EXPECT_FALSE(ads.facade->AdmobInterstitial) << "loaded before 70 s";
  ads.world.seconds(0.2);
  EXPECT_TRUE(ads.facade->AdmobInterstitial) << "not loading at 70 s";
  EXPECT_NEAR(ads.world.clock().time() - start, 70.0, 0.2);
}

// ------------------------------------------------------------------ "NoAds"

TEST(AdScheduler, NoAdsStopsInterstitialsButNotRewardedVideos) {
  AdWorld ads;
  ads.world.prefs().setString("NoAds", "true");
  ads.manager->RunActions(Page::InGame, 1, 0);
  // With the gap at zero it cannot be the reason for the empty screen, so the purchase has to be.
  ads.manager->AdDelay = 0;
  ads.settle();
  ads.manager->ShowAd();
  EXPECT_FALSE(ads.facade->AdmobInterstitial);
  EXPECT_EQ(ads.onScreen(), "");
  EXPECT_TRUE(ads.log.contains("----NoAds purchased so returning.."));
  std::optional<bool> outcome;
  // Rewarded videos are the player's own choice, so the same stored purchase must not stop them or
  // their outcome.
  ads.manager->ShowRewardVideoWithCallback([&](bool r) { outcome = r; });
  EXPECT_EQ(ads.onScreen(), "ironsource");
  ads.settle(1.3);
  EXPECT_EQ(outcome, std::optional<bool>(true));
}

// ------------------------------------------------------------------ purchase offers and prompts

struct LaunchCase {
  int launch;        // the launch number of this run
  bool offerOpens;   // the discounted upgrades offer opens on the first menu visit
};

class MenuLaunchOffer : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(MenuLaunchOffer, OpensOnTheListedLaunchesOnceARun) {
  AdWorld ads;
  ads.world.prefs().setInt("SessionCount", GetParam().launch);
  ads.manager->DiscountPopInMenu = {2, 3};
  // Three visits in one run: on a listed launch the offer would be logged three times if the
  // manager did not remember that it had already opened.
  for (int visit = 0; visit < 3; ++visit) ads.manager->RunActions(Page::Menu, 1, 0);
  int opened = 0;
  // The text ends in True, which sets the discounted offer apart from the ordinary garage offer,
  // logged with False.
  for (const auto& l : ads.log.lines()) opened += l.text == "---- open UpgradesInAppPage IsShowDiscountPop=True";
  EXPECT_EQ(opened, GetParam().offerOpens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Launches, MenuLaunchOffer,
                         ::testing::Values(LaunchCase{1, false}, LaunchCase{2, true}, LaunchCase{3, true},
                                           LaunchCase{4, false}));

struct VisitCase {
  const char* name;
  Page page;
  const char* offer;     // its log line
  const char* unlockKey;
  std::vector<int> opensOn;  // visit numbers, of six
};

class VisitOffer : public ::testing::TestWithParam<VisitCase> {};

// Runs the same six visits in three worlds: with a network, without one, and with the unlock
// already bought. Only the first may open the offer.
TEST_P(VisitOffer, OpensEveryNthVisitWithANetworkUntilBought) {
  const VisitCase& c = GetParam();
  auto opensOn = [&](AdWorld& ads) {
    std::vector<int> visits;
    for (int visit = 1; visit <= 6; ++visit) {
      // Remembers the log's length, so only lines written during this visit are searched and a hit
      // can be tied to its visit number.
      const std::size_t before = ads.log.lines().size();
      ads.manager->RunActions(c.page, 1, 0);
      for (std::size_t i = before; i < ads.log.lines().size(); ++i)
        if (ads.log.lines()[i].text == c.offer) visits.push_back(visit);
    }
    return visits;
  };
  AdWorld online;
  // The first number is the interval for the garage, the second for mission selection: every 2nd
  // visit gives 2, 4, 6 and every 3rd gives 3, 6.
  online.manager->UnlockPopIn_UP_LS = {2, 3};
  EXPECT_EQ(opensOn(online), c.opensOn);
  AdWorld offline;
  offline.offline();
  EXPECT_TRUE(opensOn(offline).empty());
  AdWorld bought;
  bought.world.prefs().setInt(c.unlockKey, 1);
  EXPECT_TRUE(opensOn(bought).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, VisitOffer,
    ::testing::Values(VisitCase{"garage", Page::Upgrade, "---- open UpgradesInAppPage IsShowDiscountPop=False",
                                "UpgradeUnlockedA", {2, 4, 6}},
                      VisitCase{"missions", Page::LvlSelection,
                                "---- open LevelsInAppPage IsShowDiscountPop=False", "LevelsUnlockedA", {3, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PromptCase {
  const char* isRated;
  const char* isShared;
  const char* opens;  // the log line of the prompt that opens, or "" for none
};

class RateBeforeShare : public ::testing::TestWithParam<PromptCase> {};

// Level 5 is in both lists, so only the stored answers decide. Rating comes first while it is
// undone, sharing follows once the player has rated, and with both done nothing opens.
TEST_P(RateBeforeShare, ALevelInBothListsOpensOnePromptRateFirst) {
  AdWorld ads;
  ads.manager->RatingPopInLevels = {2, 5};
  ads.manager->SharingPopInLevels = {5};
  ads.world.prefs().setString("IsRated", GetParam().isRated);
  ads.world.prefs().setString("IsFBShared", GetParam().isShared);
  const bool opened = ads.manager->CheckAndDisplayPopUp(5);
  // The return value is known at once, but the prompt itself follows after a delay, so its log
  // line is checked only after this wait.
  ads.world.seconds(1.1);
  const std::string expected = GetParam().opens;
  EXPECT_EQ(opened, !expected.empty());
  // Both lines are checked in every case, so a level that opened the two prompts together would
  // fail.
  EXPECT_EQ(ads.log.contains("rate prompt"), expected == "rate");
  EXPECT_EQ(ads.log.contains("share prompt"), expected == "share");
}

INSTANTIATE_TEST_SUITE_P(Stored, RateBeforeShare,
                         ::testing::Values(PromptCase{"false", "false", "rate"}, PromptCase{"true", "false", "share"},
                                           PromptCase{"true", "true", ""}, PromptCase{"false", "true", "rate"}));

TEST(AdScheduler, NoPromptWithoutANetwork) {
  AdWorld ads;
  ads.offline();
  ads.manager->RatingPopInLevels = {5};
  EXPECT_FALSE(ads.manager->CheckAndDisplayPopUp(5));
}

// ------------------------------------------------------------------ rewarded videos

TEST(AdScheduler, ASecondRewardedRequestWhileOneShowsStartsNothingAndTheFirstReportsOnce) {
  AdWorld ads;
  ads.settle();
  int firstCalls = 0, secondCalls = 0;
  ads.manager->ShowRewardVideoWithCallback([&](bool) { ++firstCalls; });
  ASSERT_EQ(ads.onScreen(), "ironsource");
  ads.settle(0.2);
  // Two further requests arrive while the first video plays, one with a callback and one for
  // coins. Neither may replace what the first video owes: its callback is called once, the second
  // never, and no coins are paid.
  ads.manager->ShowRewardVideoWithCallback([&](bool) { ++secondCalls; });
  ads.manager->ShowRewardVideo(100, AdManager::RewardType::Coins);
  EXPECT_EQ(ads.manager->AdIndexAtVideoRAdsList, 1) << "a refused request moved the rotation";
  ads.settle(1.5);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(ads.wallet(), 0);
}

TEST(AdScheduler, AnUnearnedVideoTellsItsCallbackFalseOnceAndALaterVideoPaysItsOwnReward) {
  AdWorld ads;
  ads.settle();
  std::vector<bool> outcomes;
  ads.manager->ShowRewardVideoWithCallback([&](bool r) { outcomes.push_back(r); });
  ads.settle(0.2);
  // Closing the video before its end makes it unearned, so the callback hears false.
  ads.ads->closeByViewer();
  ads.settle(0.2);
  ads.manager->ShowRewardVideo(100, AdManager::RewardType::Coins);
  ads.settle(1.5);
  // Still one entry after the second video: the old callback was dropped once it had been told,
  // which leaves the 100 coins to be paid in the ordinary way.
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(ads.wallet(), 100);
}

TEST(AdScheduler, WithNoVideoAnywhereTheWaitingCallbackHearsFalseAtOnceAndIsCleared) {
  AdWorld ads("all.fill=0");
  ads.settle();
  std::vector<bool> outcomes;
  ads.manager->ShowRewardVideoWithCallback([&](bool r) { outcomes.push_back(r); });
  // No time passes between request and check, so the answer has to come within the call itself.
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_FALSE(ads.manager->RewardSuccessEvent);
  EXPECT_EQ(engine::Notice::current(ads.world), "Video not ready to display");
  // Once the networks fill again, a coins video pays its own reward, not the old callback.
  ads.ads->applySettings(ad_test::quickNetworks());
  ads.world.seconds(6.0);  // the self-loading networks try again
  ads.manager->ShowRewardVideo(200, AdManager::RewardType::Coins);
  ads.settle(1.5);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(ads.wallet(), 200);
}

struct RewardCase {
  AdManager::RewardType type;
  int paid;
  const char* line;
};

class VideoWithoutCallback : public ::testing::TestWithParam<RewardCase> {};

// Each type is tried watched and closed early, in a new world each time so that the wallet starts
// empty. Double coins and resume are only logged and pay 0; closed early, no type pays or logs its
// line.
TEST_P(VideoWithoutCallback, PaysOnlyCoinsAndOnlyWhenWatched) {
  for (const bool watched : {true, false}) {
    AdWorld ads;
    ads.settle();
    ads.manager->ShowRewardVideo(150, GetParam().type);
    ads.settle(0.2);
    if (!watched) ads.ads->closeByViewer();
    ads.settle(1.5);
    EXPECT_EQ(ads.wallet(), watched ? GetParam().paid : 0);
    EXPECT_EQ(ads.log.contains(GetParam().line), watched);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, VideoWithoutCallback,
                         ::testing::Values(RewardCase{AdManager::RewardType::Coins, 150, "------ Give coins as reward"},
                                           RewardCase{AdManager::RewardType::DoubleCoins, 0,
                                                      "----- Give Double coins as reward"},
                                           RewardCase{AdManager::RewardType::Resume, 0, "----- Resume Game play"}));

TEST(AdScheduler, CoinsAfterADelayArriveThroughTheCoinsPopUp) {
  AdWorld ads;
  std::vector<std::pair<int, int>> opened;
  // This hook only records, so the 500 coins found in the wallet cannot have come from it. The
  // reason arrives as a number, 2 for Sharing.
  ServiceHooks::openCoinsAddedPopUp = [&](int coins, int reason) { opened.emplace_back(coins, reason); };
  ads.manager->AddCoinsWithDelay(2.0f, 500, AdManager::RewardDescType::Sharing);
  // Checks on both sides of the 2 s delay: nothing is paid at 1.9 s, everything at 2.1 s.
  ads.world.seconds(1.9);
  EXPECT_EQ(ads.wallet(), 0);
  ads.world.seconds(0.2);
  EXPECT_EQ(ads.wallet(), 500);
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{500, 2}}));
}

}  // namespace
