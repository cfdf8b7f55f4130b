/*
 * Feeds coin rewards into the ad callbacks and checks what the player then sees: the popup, its
 * two texts, the wallet, the close button and the offer of another video. The fixture builds the
 * popup on a canvas inside an ad world, and the tests act through `AddCoins` and
 * `WatchVideoClick`, letting game time run where an ad or an animation needs it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/AdPages.h"
#include "menus/CoinsAddedPopUp.h"
#include "monetisation/AdWorld.h"
#include "platform/host/Notice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

using ad_test::AdWorld;

namespace {

struct CoinsPopUp : ::testing::Test {
  AdWorld ads;
  CoinsAddedPopUp* popup = nullptr;

  CoinsPopUp() {
    ads.manager->RewardToWatchAnotherVideo = 250;
    engine::GameObject& canvas = ads.world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    content::buildCoinsAddedPopUp(ads.world, canvas);
    // The canvas has to exist before the popup is built on it, and `instance` is read only after
    // the build.
    popup = CoinsAddedPopUp::instance.get();
    ads.settle();
  }
  bool open() const { return popup->gameObject().activeSelf(); }
};

struct ReasonCase {
  AdManager::RewardDescType reason;
  const char* desc;
};

class CoinsPopUpReasons : public CoinsPopUp, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(CoinsPopUpReasons, ThanksThePlayerForWhatEarnedTheCoins) {
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(open());
  // The reward type stays `Coins` while the reason varies, so a different thank-you text can come
  // only from the reason.
  ads.callbacks->AddCoins(500, GetParam().reason, AdManager::RewardType::Coins);
  EXPECT_TRUE(open());
  EXPECT_EQ(ads.wallet(), 500);
  EXPECT_EQ(popup->Desc->text(), GetParam().desc);
  EXPECT_EQ(popup->RewardDesc->text(), "Your reward 500 Coins");
}

INSTANTIATE_TEST_SUITE_P(Reasons, CoinsPopUpReasons,
                         ::testing::Values(ReasonCase{AdManager::RewardDescType::WatchVideo, "Thank you for Watching!"},
                                           ReasonCase{AdManager::RewardDescType::Sharing, "Thank you for Sharing!"},
                                           ReasonCase{AdManager::RewardDescType::Rating, "Thank you for Rating!"},
                                           ReasonCase{AdManager::RewardDescType::Notification, "A gift for coming back!"},
                                           ReasonCase{AdManager::RewardDescType::Other, ""}));

TEST_F(CoinsPopUp, TheWelcomeGiftAndTheSecondVideoPayWithoutOpeningIt) {
  ads.callbacks->AddCoins(500, AdManager::RewardDescType::WelcomeGift, AdManager::RewardType::WelcomeGift);
  // The same `WatchVideo` reason opens the popup when the type is `Coins`, so here the type keeps
  // it shut.
  ads.callbacks->AddCoins(250, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::WatchVideoAgain);
  EXPECT_EQ(ads.wallet(), 750);
  EXPECT_FALSE(open());
}

TEST_F(CoinsPopUp, TheCloseButtonGrowsInAfterTwoAndAHalfSeconds) {
  ads.callbacks->AddCoins(300, AdManager::RewardDescType::Sharing, AdManager::RewardType::Coins);
  ads.world.seconds(2.4);
  EXPECT_FLOAT_EQ(popup->CloseBtn->transform().localScale().x, 0.0f);
  // This brings the total to 3.4 seconds, which leaves 0.9 for the growth after a start at 2.5.
  ads.world.seconds(1.0);
  EXPECT_NEAR(popup->CloseBtn->transform().localScale().x, 1.0f, 1e-3);
}

TEST_F(CoinsPopUp, AWatchedSecondVideoPaysOnceWithOneNoticeAndCloses) {
  ads.callbacks->AddCoins(500, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
  popup->WatchVideoClick();
  ASSERT_EQ(ads.onScreen(), "ironsource");
  ads.settle(1.5);
  EXPECT_EQ(ads.wallet(), 750);
  EXPECT_FALSE(open());
  int notices = 0;
  // `rfind` from position 0 can match only at the start of the line, so this adds 1 for each
  // notice.
  for (const auto& l : ads.log.lines()) notices += l.text.rfind("notice: ", 0) == 0;
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(engine::Notice::current(ads.world), "250 coins added successfully");
}

TEST_F(CoinsPopUp, AnUnwatchedSecondVideoLeavesItOpenAndPaysNothing) {
  ads.callbacks->AddCoins(500, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
  popup->WatchVideoClick();
  ads.settle(0.2);
  // Closing after 0.2 seconds ends the ad before it has earned the extra 250.
  ads.ads->closeByViewer();
  ads.settle(0.5);
  EXPECT_EQ(ads.wallet(), 500);
  EXPECT_TRUE(open());
}

}  // namespace
