/*
 * Follows a launch from the first scene to the menu, with and without the welcome gift. On a fresh
 * installation the menu waits until the gift is claimed; on a later launch it opens once the
 * menu-ad picture has arrived, or at eight seconds if nothing comes. Launch drives the game's
 * clock, and the results are read from static instances such as AdManager::instance and from the
 * preferences. Tests of a later launch must mark the gift as offered in the data folder before
 * they create the Launch.
 */
#include <gtest/gtest.h>

#include <functional>

#include "menus/Upgradepage.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/FirstSceneWorld.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "support/Program.h"

using first_scene_test::Launch;
using testing_support::TempDir;

namespace {

// A fresh installation's launch, up to the open welcome gift.
struct FirstLaunch : ::testing::Test {
  // Must stay above launch: members are built in this order and destroyed in reverse, so the
  // folder exists before the game uses it and outlasts it.
  TempDir dir;
  Launch launch{dir.path()};
  void SetUp() override {
    launch.start();
    launch.world.frames(2);
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can rely on an
    // open gift.
    ASSERT_TRUE(Launch::giftShowing());
  }
};

TEST_F(FirstLaunch, ShowsTheGiftAndTheMenuWaitsForItsClaim) {
  EXPECT_TRUE(launch.log.containsError("----------- welcomegift open"));
  EXPECT_EQ(launch.world.prefs().getString("IsGotWelcomeGift"), "true");  // written before it opened
  // The menu-ad picture arrives, and the menu still waits for the player.
  launch.world.seconds(10.0);
  ASSERT_TRUE(AdManager::instance->menuAdImg);
  // Ten seconds is also past the eight-second limit, so neither the picture nor the limit may open
  // the menu over an unclaimed gift.
  EXPECT_FALSE(launch.inMenu());

  engine::Button* claim = launch.find("claimBtnClick");
  ASSERT_NE(claim, nullptr);
  claim->click();
  claim->click();  // the page is gone: a second press pays nothing
  EXPECT_EQ(Upgradepage::CheckCash(), AdManager::instance->WelcomeGiftReward);
  // Without this check a reward of 0 would let the comparison above pass with nothing paid.
  EXPECT_GT(AdManager::instance->WelcomeGiftReward, 0);
  EXPECT_FALSE(Launch::giftShowing());
  EXPECT_LT(launch.untilMenu(1.0), 0.1);  // the picture is there: at once
  EXPECT_TRUE(AdManager::instance->IsMenuLoaded);
}

TEST_F(FirstLaunch, TheGiftDropsInFromAboveAndSettlesInItsPlace) {
  const engine::UiElement& panel = engine::UiElement::of(*WelcomeGiftPage::instance->PopUp);
  // SetUp has run two frames, so the drop has started but the panel is still more than 100 units
  // above its resting place at (0, 0).
  EXPECT_LT(panel.anchoredPosition().y, -100.0f);  // still on its way down (y runs downwards)
  launch.world.seconds(0.5);
  EXPECT_EQ(panel.anchoredPosition(), engine::Vec2(0.0f, 0.0f));
}

TEST(WelcomeGiftPage, ATapOrTheKeyboardClaimsIt) {
  using engine::UiInput;
  struct Case {
    const char* name;
    std::function<void(UiInput&)> claim;
  };
  const Case cases[] = {
      {"a tap on CLAIM",
       [](UiInput& in) {
         // The tap goes to a screen position, so it works only if the button really lies there and
         // receives input. That is why the panel must have stopped moving first.
         in.tap(engine::UiElement::of(WelcomeGiftPage::instance->ClaimBtn->gameObject()).screenRect().centre());
       }},
      {"Return twice (focus, then press)",
       [](UiInput& in) {
         in.navKey(UiInput::NavKey::Return);
         in.navKey(UiInput::NavKey::Return);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir fresh;
    Launch player(fresh.path());
    player.start();
    player.world.seconds(0.5);  // the panel has come to rest
    ASSERT_TRUE(Launch::giftShowing());
    c.claim(engine::UiSystem::of(player.world).input());
    player.world.frames(2);
    EXPECT_FALSE(Launch::giftShowing());
    EXPECT_EQ(Upgradepage::CheckCash(), AdManager::instance->WelcomeGiftReward);
    EXPECT_GT(Upgradepage::CheckCash(), 0);
  }
}

TEST_F(FirstLaunch, ClaimingTwiceInOneFramePaysOnce) {
  // Calls the handler directly, with no frame in between, so the guard against paying twice cannot
  // depend on the page having been removed by a later frame.
  WelcomeGiftPage::instance->claimBtnClick();
  WelcomeGiftPage::instance->claimBtnClick();
  EXPECT_EQ(Upgradepage::CheckCash(), AdManager::instance->WelcomeGiftReward);
}

TEST(HandOver, ALaterLaunchOpensTheMenuOnceAsSoonAsThePictureIsThere) {
  TempDir dir;
  { testing_support::markWelcomeGiftOffered(dir.path()); }
  Launch launch(dir.path());
  launch.start();
  // The limit of 8.5 s lies beyond the eight-second fallback, so a result under 1 s shows that the
  // picture opened the menu and not the fallback.
  const double took = launch.untilMenu(8.5);
  EXPECT_TRUE(launch.inMenu());
  EXPECT_LT(took, 1.0);
  EXPECT_FALSE(Launch::giftShowing());
  EXPECT_TRUE(launch.log.contains("---------- OpenMenuScene from XML Reader is Menuloaded=False"));
  EXPECT_TRUE(launch.log.contains("-------- CallToOpenMenuScene IsFromXml=True"));
  // The 8 s call comes due later and finds the menu asked for already: the menu loads once.
  launch.world.seconds(9.0);
  int menuLoads = 0;
  // Adds 1 for each history entry named "Menu", as a true comparison counts as 1.
  for (const auto& s : launch.world.sceneHistory()) menuLoads += s == "Menu";
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  // The first scene's objects live on in the menu, and the loading indicator is down.
  ASSERT_TRUE(AdManager::instance);
  ASSERT_TRUE(XMLReader::instance);
  ASSERT_TRUE(CallbacksController::instance);
  EXPECT_FALSE(AdManager::instance->Loading->activeInHierarchy());
  EXPECT_EQ(launch.world.prefs().getInt("SessionCount"), 1);
}

TEST(HandOver, WithoutANetworkTheMenuOpensAtEightSecondsOnTheBuiltInValues) {
  TempDir dir;
  testing_support::markWelcomeGiftOffered(dir.path());
  Launch launch(dir.path(), std::nullopt, /*offline=*/true);
  launch.start();
  launch.world.frames(2);
  EXPECT_TRUE(AdManager::instance->Loading->activeInHierarchy());
  const double took = launch.untilMenu(9.0);
  EXPECT_TRUE(launch.inMenu());
  EXPECT_NEAR(took, 8.0, 0.1);
  EXPECT_TRUE(launch.log.contains("No Internet Connection to get XML data"));
  // These are the compiled values. The embedded host supplies {2, 1, 3} and 60 instead, so the two
  // tests can tell a loaded configuration from a missing one.
  EXPECT_EQ(AdManager::instance->RotationAdsList, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(AdManager::instance->AdDelay, 90);
  // The push service has to start even when no configuration could be fetched.
  EXPECT_TRUE(XMLReader::instance->pushServiceStarted());
}

TEST(HandOver, TheEmbeddedHostFillsTheConfiguration) {
  TempDir dir;
  testing_support::markWelcomeGiftOffered(dir.path());
  Launch launch(dir.path());
  launch.start();
  launch.untilMenu(8.5);
  launch.world.seconds(0.5);  // the more-games pictures, one after another
  const AdManager& ad = *AdManager::instance;
  EXPECT_EQ(ad.MenuAdUrl, "ads2018/Racing.xml");
  EXPECT_EQ(ad.RotationAdsList, (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(ad.AdDelay, 60);
  EXPECT_EQ(ad.AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ad.MgImgLinkList.size(), 3u);
  EXPECT_EQ(ad.MgLinkToList.size(), 3u);
  ASSERT_EQ(ad.MgImgList.size(), 3u);
  // The list can have its full length while an entry is still empty, so each picture is checked by
  // itself.
  for (const auto& picture : ad.MgImgList) EXPECT_TRUE(picture);
  EXPECT_FALSE(ad.MenuAdImgLink.empty());
  EXPECT_FALSE(ad.ExitLink.empty());
}

}  // namespace
