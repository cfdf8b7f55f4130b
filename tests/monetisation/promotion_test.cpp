/*
 * Plays the promotion prompts in a PromoWorld: the more-games strip, the back key's pages, the
 * close buttons that come up late and the menu's picture. The tests first fill the manager's lists
 * and links and the stored preferences, then call p.menu(), because the menu acts on them as it
 * opens. After that they press buttons by method name, or call a page's instance, and move time
 * on. What happened is read back from the host's opened links and showing page, the preferences,
 * the log and the pages themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menus/QuitPrompt.h"
#include "monetisation/ExitPopUp.h"
#include "monetisation/LCMoreGames.h"
#include "monetisation/MenuAdPage.h"
#include "monetisation/UpgradesInAppPage.h"
#include "monetisation/PromoWorld.h"
#include "monetisation/SharePage.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

using promo_test::PromoWorld;

namespace {

// ------------------------------------------------------------------ the more-games strip

struct StripCase {
  const char* name;
  // Unset is not the same as 0: with nothing stored the first opening shows entry 0, while a
  // stored index moves on to the one after it.
  std::optional<int> lastShown;  // "LastShownMGIndex" before, if stored
  int pictures;                  // downloaded pictures
  // Its length also sets how many openings the test makes; -1 means no entry is shown.
  std::vector<int> shown;        // the entry of each opening
};

class Strip : public ::testing::TestWithParam<StripCase> {};

// The entry after the stored one comes next and the end wraps to 0: 2 stored with four pictures
// gives 3, 0, 1. A stored index that no longer fits, 3 with two pictures, starts again at 0.
TEST_P(Strip, EachOpeningShowsTheNextGameInTurnAcrossLaunches) {
  const StripCase& c = GetParam();
  PromoWorld p;
  if (c.lastShown) p.world.prefs().setInt("LastShownMGIndex", *c.lastShown);
  // Pictures and links match by position, so they are added in pairs, and before the menu opens
  // the strip by itself.
  for (int i = 0; i < c.pictures; ++i) {
    p.manager->MgImgList.push_back(PromoWorld::picture());
    p.manager->MgLinkToList.push_back("market://details?id=com.lanesplit.game" + std::to_string(i));
  }
  p.menu();
  ASSERT_TRUE(LCMoreGames::instance);
  std::vector<int> shown{LCMoreGames::instance->shownEntry()};  // the menu's own opening
  // The strip is closed before it is asked for again, so each recorded entry belongs to an opening
  // of its own.
  while (shown.size() < c.shown.size()) {
    LCMoreGames::instance->Close();
    p.manager->ShowLCMoreGames();
    shown.push_back(LCMoreGames::instance->shownEntry());
  }
  EXPECT_EQ(shown, c.shown);
  // Without pictures the last entry is -1 and there is no stored index to compare.
  if (!c.shown.empty() && c.shown.back() >= 0) {
    EXPECT_EQ(p.world.prefs().getInt("LastShownMGIndex", -1), c.shown.back());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Strip,
                         ::testing::Values(StripCase{"afterTheThirdOfFour", 2, 4, {3, 0, 1}},
                                           StripCase{"firstLaunch", std::nullopt, 3, {0, 1, 2, 0}},
                                           StripCase{"fewerPicturesThanLastTime", 3, 2, {0, 1}},
                                           StripCase{"noPictures", std::nullopt, 0, {-1, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoreGamesStrip, APickedGameOpensItsStorePageOnTheWeb) {
  PromoWorld p;
  p.manager->MgImgList = {PromoWorld::picture()};
  p.manager->MgLinkToList = {"market://details?id=com.lanesplit.nightrider"};
  p.menu();
  p.manager->ShowLCMoreGames();
  ASSERT_TRUE(p.click("MGBtnClick", 0));
  ASSERT_EQ(p.host().openedLinks().size(), 1u);
  EXPECT_EQ(p.host().openedLinks()[0], "https://play.google.com/store/apps/details?id=com.lanesplit.nightrider");
}

// ------------------------------------------------------------------ the back key

enum class Shows { Nothing, MoreGames, ExitPage, QuitPopUp };

struct BackCase {
  const char* name;
  bool online;
  // False clears the manager's ExitLink, and back then brings the quit pop-up even while online.
  bool exitLink;
  bool moreGamesFirst;       // the more-games page opened before the first press
  std::vector<Shows> after;  // what shows after each press
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

// The host's page is asked first, so it wins over a quit pop-up. The prompt may not exist yet,
// hence the null check before its game object is read.
Shows showing(PromoWorld& p) {
  const std::string page = p.host().pageShowing();
  if (page == "exit") return Shows::ExitPage;
  if (page == "more games") return Shows::MoreGames;
  if (QuitPrompt::Obj && QuitPrompt::Obj->gameObject().activeInHierarchy()) return Shows::QuitPopUp;
  return Shows::Nothing;
}

// A press closes what is showing; with nothing showing it opens the exit page, or the quit pop-up
// when the network or the exit link is missing. In the row offlineWithAPageShowing the first press
// closes the more-games page, the second opens the quit pop-up and the third closes it.
TEST_P(BackKey, CyclesTheExitPageOnlineAndTheQuitPopUpOffline) {
  const BackCase& c = GetParam();
  PromoWorld p;
  if (!c.exitLink) p.manager->ExitLink.clear();
  p.menu();
  if (c.moreGamesFirst) {
    p.manager->ShowMoreGames();
    ASSERT_EQ(showing(p), Shows::MoreGames);
  }
  // The network goes after the more-games page has opened, otherwise the offline row would have no
  // page to close.
  if (!c.online) p.offline();
  std::vector<Shows> after;
  for (std::size_t i = 0; i < c.after.size(); ++i) {
    ExitPopUp::instance->BackKey();
    p.world.seconds(0.1);
    after.push_back(showing(p));
  }
  EXPECT_EQ(after, c.after);
  // Pressing back, however often, does not quit by itself; that takes a button on the page.
  EXPECT_FALSE(p.world.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackKey,
    ::testing::Values(
        BackCase{"online", true, true, false, {Shows::ExitPage, Shows::Nothing, Shows::ExitPage}},
        BackCase{"moreGamesShowing", true, true, true, {Shows::Nothing, Shows::ExitPage, Shows::Nothing}},
        // A page showing is closed by back even once the network has gone.
        BackCase{"offlineWithAPageShowing", false, true, true, {Shows::Nothing, Shows::QuitPopUp, Shows::Nothing}},
        BackCase{"offline", false, true, false, {Shows::QuitPopUp, Shows::Nothing, Shows::QuitPopUp}},
        BackCase{"noExitLink", true, false, false, {Shows::QuitPopUp, Shows::Nothing}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackKey, TheExitPageQuitsThroughItsExitButtonAndAGamePickedThereOpensItsStorePage) {
  PromoWorld p;
  p.manager->MgImgList = {PromoWorld::picture()};
  p.manager->MgLinkToList = {"market://details?id=com.lanesplit.coastcruise"};
  p.menu();
  ExitPopUp::instance->BackKey();
  ASSERT_TRUE(p.click("OpenGame", 0));
  ASSERT_EQ(p.host().openedLinks().size(), 1u);
  EXPECT_EQ(p.host().openedLinks()[0], "https://play.google.com/store/apps/details?id=com.lanesplit.coastcruise");
  // The log carries the bare id, without the market prefix of the link.
  EXPECT_TRUE(p.log.contains("---------- OpenLink=com.lanesplit.coastcruise"));
  ASSERT_TRUE(p.click("Hide"));
  EXPECT_FALSE(p.views->showExitView) << "the hidden message clears the flags";
  // The page was hidden above, so it has to be opened again before its exit button can be pressed.
  ExitPopUp::instance->BackKey();
  ASSERT_TRUE(p.click("ExitApp"));
  EXPECT_TRUE(p.world.quitRequested());
}

// ------------------------------------------------------------------ late close buttons

struct LateCase {
  // Also picks the prompt in the test body; a name other than menuAd or share leaves the button
  // null and fails there.
  const char* name;
  double early;  // seconds after opening: still too small to press
  double late;   // by then at full size
};

class LateClose : public ::testing::TestWithParam<LateCase> {};

// No object gives -1, which would pass the "still small" check, so the caller rules out null
// first.
float scaleOf(const engine::GameObject* o) { return o ? o->transform().localScale().x : -1.0f; }

TEST_P(LateClose, ThePromptsCloseButtonsComeUpLate) {
  const LateCase& c = GetParam();
  PromoWorld p;
  p.manager->menuAdImg = PromoWorld::picture();
  p.manager->MenuAdLinkTo = "https://lanesplit.example/promo";
  p.menu();
  const std::string which = c.name;
  engine::GameObject* button = nullptr;
  if (which == "menuAd") {
    MenuAdPage::instance->Open();
    button = MenuAdPage::instance->CloseBtn.get();
  } else if (which == "share") {
    p.manager->ShowSharePopUp();
    button = SharePage::instance->CloseBtn.get();
  }
  ASSERT_NE(button, nullptr);
  p.world.seconds(c.early);
  EXPECT_LT(scaleOf(button), 0.05f) << "at " << c.early << " s";
  // Both times count from the opening, so just the difference is run: for menuAd 3.4 s and then
  // 1.6 s more.
  p.world.seconds(c.late - c.early);
  EXPECT_NEAR(scaleOf(button), 1.0f, 0.02f) << "at " << c.late << " s";
}

INSTANTIATE_TEST_SUITE_P(Table, LateClose,
                         ::testing::Values(LateCase{"menuAd", 3.4, 5.0},  // 1 s wait, then 2.5 s into the fade
                                           LateCase{"share", 2.4, 3.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A launch on the discount list opens the bikes offer over the menu as the menu's picture is due:
// the player meets one pop-up at a time, the offer first, then the picture once the offer is
// closed, each with its own close button. Neither is lost.
TEST(MenuAd, OnALaunchWithTheOfferThePictureWaitsForTheOfferToClose) {
  PromoWorld p;
  p.manager->menuAdImg = PromoWorld::picture();
  // Has to be stored before the menu opens, since that is when the offer is chosen for this
  // launch.
  p.world.prefs().setInt("SessionCount", 2);
  p.menu();
  ASSERT_TRUE(UpgradesInAppPage::instance && MenuAdPage::instance);
  auto offerShown = [] { return UpgradesInAppPage::instance->gameObject().activeInHierarchy(); };
  auto pictureShown = [] { return MenuAdPage::instance->showing(); };
  // Looks after every one of the 480 frames, so that even a single frame with both pop-ups fails.
  // The picture's own wait is one second, far shorter than this loop.
  for (int frame = 0; frame < 8 * 60; ++frame) {
    p.world.frames(1);
    ASSERT_TRUE(offerShown()) << "the offer opens with the menu and stays until closed";
    ASSERT_FALSE(pictureShown()) << "at frame " << frame << ": the picture over or under the offer";
  }
  // Closed through its button, as the player would do it, so the button's binding is tested too.
  auto* closeOffer = UpgradesInAppPage::instance->CloseBtn->getComponent<engine::Button>();
  ASSERT_NE(closeOffer, nullptr);
  closeOffer->click();
  EXPECT_FALSE(offerShown());
  p.world.seconds(1.0);
  EXPECT_TRUE(pictureShown()) << "the picture comes once the offer is closed";
  p.world.seconds(3.0);
  EXPECT_NEAR(MenuAdPage::instance->CloseBtn->transform().localScale().x, 1.0f, 0.02f) << "its own close button";
  MenuAdPage::instance->Close();
  // Long enough for a second showing of either pop-up to turn up.
  p.world.seconds(10.0);
  EXPECT_FALSE(pictureShown() || offerShown()) << "each shows once";
}

// Counted from Open: nothing at 0.9 s, a half-faded picture at 1.5 s and full opacity at 2.5 s.
// The click then closes the page, and comparing the whole list of opened links proves that one
// link was opened and no more.
TEST(MenuAd, ThePictureFadesInAndAClickOpensItsLinkOnce) {
  PromoWorld p;
  p.manager->menuAdImg = PromoWorld::picture();
  p.manager->MenuAdLinkTo = "https://lanesplit.example/promo";
  p.menu();
  MenuAdPage::instance->Open();
  p.world.seconds(0.9);
  EXPECT_FALSE(MenuAdPage::instance->showing()) << "it waits a second";
  p.world.seconds(0.6);
  ASSERT_TRUE(MenuAdPage::instance->showing());
  EXPECT_LT(MenuAdPage::instance->MenuAdImg->colour().w, 0.9f) << "still fading in";
  p.world.seconds(1.0);
  EXPECT_FLOAT_EQ(MenuAdPage::instance->MenuAdImg->colour().w, 1.0f);
  ASSERT_TRUE(p.click("MenuAdClick"));
  EXPECT_FALSE(MenuAdPage::instance->showing());
  EXPECT_TRUE(p.log.contains("MenuAdLink=https://lanesplit.example/promo"));
  EXPECT_EQ(p.host().openedLinks(), std::vector<std::string>{"https://lanesplit.example/promo"});
}

}  // namespace

namespace {

// The player's Escape on the main menu: the exit page, then Escape on the page closes it.
TEST(BackKey, EscapeOnTheMainMenuOpensTheExitPageAndEscapeThereClosesIt) {
  // The key goes through the UI input here, while the tests above call BackKey directly, so this
  // also covers the way from the key to the page.
  PromoWorld p;
  p.menu();
  p.world.seconds(1.0);
  auto escape = [&] {
    engine::UiSystem::of(p.world).input().navKey(engine::UiInput::NavKey::Escape);
    p.world.seconds(0.2);
  };
  escape();
  EXPECT_EQ(p.host().pageShowing(), "exit");
  escape();
  EXPECT_EQ(p.host().pageShowing(), "");
  // The flag has to drop together with the page, because the third Escape must open the page
  // again.
  EXPECT_FALSE(p.views->showExitView);
  escape();
  EXPECT_EQ(p.host().pageShowing(), "exit") << "and again";
}

}  // namespace
