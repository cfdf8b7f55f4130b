/*
 * Tests the rating, sharing and follow prompts and the coins they pay. An action marks itself in
 * the preferences at once, and the reward reaches the wallet about two seconds later, so the tests
 * move time past that point before reading the wallet. The manager's texts, links and coin amounts
 * are set before the action that uses them. Tables cover the choices: which button the stars lead
 * to, what a rating pays and which network comes up next.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "monetisation/RatePage.h"
#include "monetisation/SharePage.h"
#include "monetisation/SocialBtnsController.h"
#include "monetisation/PromoWorld.h"
#include "platform/ui/Text.h"

using promo_test::PromoWorld;

namespace {

// ------------------------------------------------------------------ the stars

struct StarsCase {
  const char* name;
  std::vector<int> taps;
  int filled;         // stars shown after the taps
  // The two buttons exclude each other, so one flag describes both.
  bool rateButton;    // else the thank-you button
};

class Stars : public ::testing::TestWithParam<StarsCase> {};

// Counts the active filled stars; an empty slot counts as none.
int filledStars() {
  int n = 0;
  for (const auto& star : RatePage::instance->FillStars) n += star && star->activeSelf() ? 1 : 0;
  return n;
}

// The last tap decides the button: four or five stars lead to the store, fewer to the thank-you.
// Filled stars do not go back down, so a tap on 5 and then on 2 leaves five filled but shows the
// thank-you button.
TEST_P(Stars, TheStarsPickedDecideBetweenThanksAndTheStore) {
  const StarsCase& c = GetParam();
  PromoWorld p;
  p.manager->ShowRatePopUp();
  p.world.seconds(0.5);
  EXPECT_EQ(filledStars(), 0);
  for (int stars : c.taps) ASSERT_TRUE(p.click("StarClick", stars));
  EXPECT_EQ(filledStars(), c.filled);
  EXPECT_EQ(RatePage::instance->RateBtn->activeSelf(), c.rateButton);
  EXPECT_EQ(RatePage::instance->ThankYouBtn->activeSelf(), !c.rateButton);
}

INSTANTIATE_TEST_SUITE_P(Table, Stars,
                         ::testing::Values(StarsCase{"three", {3}, 3, false}, StarsCase{"threeThenFive", {3, 5}, 5, true},
                                           StarsCase{"fiveThenTwo", {5, 2}, 5, false},
                                           StarsCase{"four", {4}, 4, true}, StarsCase{"one", {1}, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ rating and its coins

struct RateCase {
  const char* name;
  int stars;
  int rateCoins;
  bool storePage;
  // The wallet after the delay; 0 for a low rating, and also for a high one when RateCoins is 0.
  int paid;
};

class Rating : public ::testing::TestWithParam<RateCase> {};

// Both buttons close the page, mark the game rated and call the listeners once. Four stars or more
// also open the store page and pay RateCoins.
TEST_P(Rating, RatingMarksTheGameRatedAndPaysOnlyForTheStore) {
  const RateCase& c = GetParam();
  PromoWorld p;
  p.menu();  // the coins-added pop-up lives in the scene
  p.manager->RateCoins = c.rateCoins;
  int heard = 0;
  engine::Trackable listener;
  RatePage::RateSuccessCallBack.add(listener, 0, [&] { ++heard; });
  p.manager->ShowRatePopUp();
  ASSERT_TRUE(p.click("StarClick", c.stars));
  ASSERT_TRUE(p.click(c.stars >= 4 ? "RateClick" : "ThankYouClick"));
  // The callback list is static and outlives the test, while the lambda holds a reference to the
  // local counter, so it is taken out here.
  RatePage::RateSuccessCallBack.remove(listener, 0);
  EXPECT_FALSE(RatePage::instance->showing());
  EXPECT_EQ(p.world.prefs().getString("IsRated", "false"), "true");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(p.host().openedLinks().size(), c.storePage ? 1u : 0u);
  if (c.storePage) {
    EXPECT_EQ(p.host().openedLinks()[0], "https://play.google.com/store/apps/details?id=com.lanesplit.game");
  }
  // The wallet is read at 1.7 s, 2.1 s and 5.1 s: before the payment, just after it, and late
  // enough to see a second one.
  p.world.seconds(1.7);
  EXPECT_EQ(p.wallet(), 0) << "not before 2 s";
  p.world.seconds(0.4);
  EXPECT_EQ(p.wallet(), c.paid);
  EXPECT_EQ(p.coinsPopUpShown(), c.paid > 0);
  p.world.seconds(3.0);
  EXPECT_EQ(p.wallet(), c.paid) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Table, Rating,
                         ::testing::Values(RateCase{"fiveStars", 5, 300, true, 300},
                                           RateCase{"fourStarsNoCoins", 4, 0, true, 0},
                                           RateCase{"twoStars", 2, 300, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SharePrompt, SharingCopiesTheLinkMarksItSharedAndPaysAfterTwoSeconds) {
  PromoWorld p;
  p.menu();
  p.manager->ShareUrl = "https://lanesplit.example/get";
  p.manager->ShareCoins = 500;
  // Set before the pop-up is shown, which puts this text on its page.
  p.manager->ShareDesc = "Share it!";
  p.manager->ShowSharePopUp();
  EXPECT_EQ(SharePage::instance->Desc->text(), "Share it!");
  ASSERT_TRUE(p.click("ShareClick"));
  EXPECT_FALSE(SharePage::instance->showing());
  EXPECT_EQ(p.world.prefs().getString("IsFBShared", "false"), "true");
  EXPECT_EQ(p.host().clipboard(), "https://lanesplit.example/get");
  p.world.seconds(2.1);
  EXPECT_EQ(p.wallet(), 500);
}

TEST(SharePrompt, AShareTheHostCouldNotMakePaysNothing) {
  PromoWorld p;
  // With no address there is nothing to share, so the attempt fails; the 400 coins asked for must
  // not arrive even after the usual two seconds.
  p.manager->ShareUrl.clear();
  p.manager->FacebookShare(400);
  p.world.seconds(2.5);
  EXPECT_EQ(p.wallet(), 0);
}

// ------------------------------------------------------------------ the follow panel

struct SocialCase {
  const char* name;
  std::array<bool, 4> used;  // Facebook, YouTube, Twitter, Instagram
  // The index the search starts from, in the order of the used flags; unset starts at 0.
  std::optional<int> turn;   // "ScocialBtnType" stored
  int shown;                 // -1: no button
  int stored;                // "ScocialBtnType" after the opening
};

class FollowPanel : public ::testing::TestWithParam<SocialCase> {};

// From the stored turn the search skips networks already used, wraps after the fourth, and stores
// the shown index plus one. With turn 2 and just Facebook unused it passes 2 and 3, shows 0 and
// stores 1. A stored 4 counts as 0, and when all are used the turn stays as it was.
TEST_P(FollowPanel, ShowsTheNextNetworkNotYetFollowed) {
  const SocialCase& c = GetParam();
  PromoWorld p;
  // All four flags are written, so no row leans on a default.
  for (int i = 0; i < 4; ++i)
    p.world.prefs().setString(SocialBtnsController::kUsedKeys[i], c.used[static_cast<std::size_t>(i)] ? "true" : "false");
  if (c.turn) p.world.prefs().setInt("ScocialBtnType", *c.turn);
  p.menu();
  ASSERT_TRUE(SocialBtnsController::instance) << "the panel opens with the menu";
  EXPECT_EQ(SocialBtnsController::instance->shownButton(), c.shown);
  EXPECT_EQ(p.world.prefs().getInt("ScocialBtnType", 0), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FollowPanel,
    ::testing::Values(SocialCase{"fresh", {false, false, false, false}, std::nullopt, 0, 1},
                      SocialCase{"facebookUsed", {true, false, false, false}, 0, 1, 2},
                      SocialCase{"afterInstagram", {false, false, false, false}, 4, 0, 1},
                      SocialCase{"wrapsPastUsedOnes", {false, true, true, true}, 2, 0, 1},
                      SocialCase{"onlyInstagramLeft", {true, true, true, false}, 0, 3, 4},
                      SocialCase{"allUsed", {true, true, true, true}, 1, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FollowPanel, AFollowOpensThePagePaysAndMovesOnToTheNextNetwork) {
  PromoWorld p;
  p.manager->FacebookPageLink = "https://www.facebook.com/lanesplit.example";
  // One amount for each network in the same order; the first two give 200 and then 400 in the
  // wallet.
  p.manager->SocialRewardCoins = {200, 200, 150, 150};
  p.menu();
  ASSERT_EQ(SocialBtnsController::instance->shownButton(), 0);
  ASSERT_TRUE(p.click("FacebookBtnClick"));
  EXPECT_EQ(p.world.prefs().getString("FacebookUsed", "false"), "true");
  EXPECT_EQ(p.host().openedLinks(), std::vector<std::string>{"https://www.facebook.com/lanesplit.example"});
  // The panel moves on at once, before the coins have arrived.
  EXPECT_EQ(SocialBtnsController::instance->shownButton(), 1);
  p.world.seconds(2.1);
  EXPECT_EQ(p.wallet(), 200);
  // A page that cannot be opened still counts as followed.
  ASSERT_TRUE(p.click("YoutubeBtnClick"));
  EXPECT_EQ(p.world.prefs().getString("YoutubeUsed", "false"), "true");
  p.world.seconds(2.1);
  EXPECT_EQ(p.wallet(), 400);
}

}  // namespace
