/*
 * Checks when the shop's buy buttons can be pressed, which price they show and what a press sets
 * off. The tests launch a game in a StoreWorld, whose Answer fixes how the store replies, open a
 * page, and read a button's state, the log or the saved preferences. What the account owns lies in
 * the data folder, so it has to be written there before the StoreWorld on that folder is made.
 * One-time products and consumables are numbered separately, so a position alone does not name a
 * product.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/Missionselectionpage.h"
#include "monetisation/BuyItem.h"
#include "monetisation/InAppPopBuyItem.h"
#include "monetisation/LevelsInAppPage.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "support/Program.h"
#include "support/StoreFixture.h"

using store_test::Answer;
using store_test::StoreWorld;
using testing_support::TempDir;

namespace {

// The walk starts at the parent, so the page object itself does not count as being on the page.
// The garage and the mission page have buy buttons for positions 1 and 2 too, and this check keeps
// them out of the store tests.
bool onStorePage(const engine::GameObject& object) {
  for (const engine::GameObject* o = object.parentObject(); o; o = o->parentObject())
    if (o->name() == "Store page") return true;
  return false;
}

// The store page's buy button for a product, found the way a player sees it.
engine::Button* storeButton(StoreWorld& s, int index, bool oneTime = true) {
  engine::Button* found = nullptr;
  s.world.forEachComponent<BuyItem>([&](BuyItem& item) {
    // The first match is kept, because later visits fail on `!found`. Comparing the category test
    // with oneTime separates products that share a position: at 0, true gives the no-ads button
    // and false the first consumable.
    if (!found && item.Index == index && (item.inAppCategory == NonConsumable) == oneTime &&
        onStorePage(item.gameObject()))
      found = item.gameObject().getComponent<engine::Button>();
  });
  return found;
}

// The store is reached through the garage, so the two clicks must keep this order. A failed ASSERT
// here leaves just this helper; the calling test goes on.
void openStorePage(StoreWorld& s) {
  s.click("ShowUpgradenow");
  s.click("ShowStorenow");
  ASSERT_EQ(s.visiblePages(), s.only("Storepage"));
}

}  // namespace

TEST(BuyButtons, OneTimeButtonsGoUnclickableForWhatIsOwnedAndForAFullProductWhoseTwinIsOwned) {
  struct Case {
    const char* what;
    std::vector<std::string> owned;
    bool bikesClickable;     // position 1, twin 5
    bool missionsClickable;  // position 2, twin 6
    bool noAdsClickable;     // position 0, no twin
  };
  // In the last row the full bikes product at position 1 is not owned, but its twin at 5 is, so
  // button 1 goes off; no ads at 0 is owned itself and goes off too, while missions stay on sale.
  const Case cases[] = {
      {"nothing owned", {}, true, true, true},
      {"all bikes owned", {"lanesplit.allbikes"}, false, true, true},
      {"the discounted missions owned", {"lanesplit.allmissions.half"}, true, false, true},
      {"the discounted bikes and no ads owned",
       {"lanesplit.allbikes.half", "lanesplit.noads"},
       false,
       true,
       false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    store_test::ownOnAccount(dir / "data", c.owned);
    StoreWorld s(Answer::Approve, dir / "data");
    s.launch();
    openStorePage(s);
    ASSERT_NE(storeButton(s, 1), nullptr);
    EXPECT_EQ(storeButton(s, 1)->interactable(), c.bikesClickable) << c.what;
    EXPECT_EQ(storeButton(s, 2)->interactable(), c.missionsClickable) << c.what;
    EXPECT_EQ(storeButton(s, 0)->interactable(), c.noAdsClickable) << c.what;
    EXPECT_TRUE(storeButton(s, 0, false)->interactable()) << c.what << ": consumables stay on sale";
  }
}

// The twin rule works in one direction: owning the full missions product (2) leaves the half-price
// button (6) clickable, whereas owning 6 switches 2 off.
TEST(BuyButtons, ADiscountedButtonDoesNotLookAtItsFullTwin) {
  TempDir dir;
  store_test::ownOnAccount(dir / "data", {"lanesplit.allmissions"});
  StoreWorld s(Answer::Approve, dir / "data");
  s.launch();
  // The flag has to be set before Open() for the page to come up with the discounted product,
  // position 6.
  LevelsInAppPage::instance->IsShowDiscountPop = true;
  LevelsInAppPage::instance->Open();
  s.world.frames(2);
  engine::Button* half = s.find("BuyClicked", 6);
  ASSERT_NE(half, nullptr);
  EXPECT_TRUE(half->interactable());
}

TEST(BuyButtons, ShowTheStorePriceOrKeepTheirTextUntilTheStoreWasReached) {
  for (const bool reached : {true, false}) {
    // An unavailable store gives the buttons no price, so they keep the "BUY" they started with.
    StoreWorld s(reached ? Answer::Approve : Answer::Unavailable);
    s.launch();
    openStorePage(s);
    auto* item = storeButton(s, 1)->gameObject().getComponent<BuyItem>();
    EXPECT_EQ(item->PriceTxt->text(), reached ? "€4.99" : "BUY");
    auto* pack = storeButton(s, 0, false)->gameObject().getComponent<BuyItem>();
    EXPECT_EQ(pack->PriceTxt->text(), reached ? "€0.99" : "BUY");
  }
}

TEST(BuyButtons, AfterTheAnswerOneTimeButtonsStayOffOnlyWhenBoughtAndConsumablesStayOn) {
  struct Case {
    const char* what;
    Answer answer;
    int index;
    bool oneTime;
    bool clickableWhileAsking;
    bool clickableAfter;
    const char* logged;
  };
  // A one-time button goes off as soon as it is pressed, and a declined or failed answer brings it
  // back. A consumable can be bought again, so its button stays on throughout.
  const Case cases[] = {
      {"one-time bought", Answer::Approve, 2, true, false, false, "-------------- InAppSuccessCallBack"},
      {"one-time declined", Answer::Decline, 2, true, false, true, "-------------- InAppFailedCallBack"},
      {"one-time failed", Answer::Fail, 2, true, false, true, "-------------- InAppFailedCallBack"},
      {"consumable bought", Answer::Approve, 0, false, true, true, "------------------ process purchase"},
  };
  for (const Case& c : cases) {
    StoreWorld s(c.answer);
    s.launch();
    openStorePage(s);
    engine::Button* button = storeButton(s, c.index, c.oneTime);
    ASSERT_NE(button, nullptr) << c.what;
    engine::LogCapture log;
    button->click();
    // Two frames are short enough that the store has not answered yet; the full second further
    // down lets the answer arrive.
    s.world.frames(2);
    EXPECT_EQ(button->interactable(), c.clickableWhileAsking) << c.what;
    s.world.seconds(1.0);
    EXPECT_TRUE(log.contains("----- BuyClicked")) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
    EXPECT_EQ(button->interactable(), c.clickableAfter) << c.what;
  }
}

TEST(BuyButtons, AButtonWhoseRequestNeverReachedTheStoreIsClickableAgainAtOnce) {
  StoreWorld s(Answer::Unavailable);
  s.launch();
  openStorePage(s);
  engine::Button* button = storeButton(s, 1);
  engine::LogCapture log;
  button->click();
  // No frame runs between the click and these checks, so the button has to be released within the
  // click itself, not by a later store answer.
  EXPECT_TRUE(log.contains("BuyProductID FAIL. Not initialized."));
  EXPECT_TRUE(button->interactable());
}

TEST(BuyButtons, AnOfferButtonBuysTheProductOfItsKindWhateverItsOwnPosition) {
  StoreWorld s;
  s.launch();
  InAppPopBuyItem* discounted = nullptr;
  s.world.forEachComponent<InAppPopBuyItem>(
      [&](InAppPopBuyItem& b) {
        if (b.TypeOfProduct == UnlockAllLevelsDiscountType) discounted = &b;
      },
      true);
  ASSERT_NE(discounted, nullptr);
  // Position 0 is the no-ads product, so a button that trusted its own Index would buy the wrong
  // thing. Opening the page has to replace it with 6, the position that belongs to the button's
  // TypeOfProduct.
  discounted->Index = 0;  // as left on the scene object
  LevelsInAppPage::instance->IsShowDiscountPop = true;
  LevelsInAppPage::instance->Open();
  s.world.frames(2);
  EXPECT_EQ(discounted->Index, 6);
  engine::LogCapture log;
  s.click("BuyClicked", 6);
  EXPECT_TRUE(log.contains("Purchasing product asychronously: 'lanesplit.allmissions.half'"));
  EXPECT_EQ(s.prefs().getInt("CarsTotalchallengesunlocked"), 15);
}

TEST(BuyButtons, TheUnlockButtonsRefreshTheirPageAndHideOnceTheirPurchaseIsOwned) {
  struct Case {
    const char* what;
    const char* page;  // the button that opens it from the main menu
    int index;
    const char* unlockButton;
  };
  const Case cases[] = {
      {"garage", "ShowUpgradenow", 1, "Unlockallbutton"},
      {"missions", "ShowChallengespage", 2, "Unlockallchallenges"},
  };
  for (const Case& c : cases) {
    StoreWorld s;
    s.launch();
    s.click(c.page);
    if (c.index == 1) s.click("Nextbuttonclicked");  // a bike not owned yet
    ASSERT_NE(s.find("BuyClicked", c.index), nullptr) << c.what;
    s.click("BuyClicked", c.index);
    // The button is looked up afresh after the purchase: a null result means that it can no longer
    // be found on the open page, without leaving the page and coming back.
    EXPECT_EQ(s.find("BuyClicked", c.index), nullptr) << c.what << ": the unlock button hid itself";
    EXPECT_FALSE(s.world.findObject(c.unlockButton)) << c.what;
    if (c.index == 1) {
      EXPECT_TRUE(s.shown(Upgradepage::Obj->Playbutton)) << "the bike shows as owned at once";
    } else {
      for (const auto& lock : Missionselectionpage::Obj->Totallocks) EXPECT_FALSE(s.shown(lock));
    }
  }
}
