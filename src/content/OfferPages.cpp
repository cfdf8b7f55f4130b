/*
 * Builds one canvas with two purchase pop-ups, for bikes and for missions. buildOfferPages() gives
 * each pop-up a layer and a page component, and buildOffer() lays out the same panel in both from
 * a set of texts, purchase kinds and a stripe colour. Along the way it stores the panel, its two
 * price layers and their labels in the page, which handles the presses bound here by method name.
 */
#include <string>

#include "content/InAppSetup.h"
#include "content/MenuKit.h"
#include "content/PriceStrike.h"
#include "monetisation/InAppPopBuyItem.h"
#include "monetisation/LevelsInAppPage.h"
#include "monetisation/UpgradesInAppPage.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using engine::GameObject;
using namespace MenuKit;

constexpr engine::Vec4 kStrike{1.0f, 0.45f, 0.40f, 0.9f};
constexpr engine::Vec4 kSecondary{0.22f, 0.26f, 0.36f, 1.0f};  // a quiet button that still reads as one

// Filled by position below. The two kinds are both plain ints, so swapping them would still
// compile and put the wrong purchase behind each button.
struct OfferTexts {
  const char* name;
  const char* title;
  const char* fullLine;
  const char* discountLine;
  int fullKind;
  int discountKind;
  engine::Vec4 stripe;
};

// `name` starts the name of every object made inside the panel, which keeps the two offers'
// otherwise identical trees apart.
void buildOffer(engine::World& w, InAppOfferPage& page, GameObject& root, const OfferTexts& t) {
  fill(root, {0.0f, 0.0f, 0.0f, 0.6f});
  // Back leads to the same "Close" as the X button, so both ways out behave alike.
  root.addComponent<engine::FocusScope>().bindBack(page, "Close");
  GameObject& panel = element(w, root, std::string(t.name) + " PopUp", {0.5f, 0.5f}, {0, 0}, {680, 460});
  fill(panel, {0.08f, 0.10f, 0.17f, 1.0f});
  fill(element(w, panel, std::string(t.name) + " stripe", {0.5f, 0.0f}, {0, 6}, {680, 12}), t.stripe);
  page.PopUp = &panel;
  label(w, panel, std::string(t.name) + " title", t.title, {0.5f, 0.0f}, {0, 56}, {560, 60}, 40, true);

  GameObject& full = layer(w, panel, std::string(t.name) + " UnlockAllPop");
  page.UnlockAllDesc = &label(w, full, std::string(t.name) + " UnlockAllDesc", t.fullLine, {0.5f, 0.0f},
                              {0, 140}, {600, 80}, 28, false);
  page.UnlockAllDesc->setWrap(true);
  offerButton(w, full, std::string(t.name) + " full buy", "UNLOCK", {0.5f, 1.0f}, {-150, -50}, {260, 110},
              kAccent, t.fullKind);
  // Bound to a page method instead of a purchase kind: pressing it asks for the discount layer and
  // buys nothing. The two buttons are 260 wide and 300 apart, which leaves a gap of 40.
  button(w, full, std::string(t.name) + " discount button", "HALF PRICE?", {0.5f, 1.0f}, {150, -50},
         {260, 110}, kSecondary, page, "OpenDiscountPop", std::nullopt, 28);
  page.UnlockAllPop = &full;

  GameObject& discount = layer(w, panel, std::string(t.name) + " DiscountPop");
  page.DiscountDesc = &label(w, discount, std::string(t.name) + " DiscountDesc", t.discountLine, {0.5f, 0.0f},
                             {0, 130}, {600, 60}, 28, false);
  page.DiscountDesc->setWrap(true);
  page.OriginalPrice = &label(w, discount, std::string(t.name) + " OriginalPrice", "", {0.5f, 0.0f},
                              {-120, 210}, {200, 60}, 36, true);
  page.OriginalPrice->setColour(kSoft);
  // Lies across the middle of the old price: the label starts at 210 and is 60 high, the line
  // starts at 238 and is 4 high, so both centre on 240.
  GameObject& strike = element(w, discount, std::string(t.name) + " strike", {0.5f, 0.0f}, {-120, 238}, {150, 4});
  fill(strike, kStrike).setRaycastTarget(false);
  // Needs OriginalPrice assigned first, since it takes the label from the page.
  strike.addComponent<PriceStrike>().price = page.OriginalPrice.get();
  // What the discounted price says until the store has told its price.
  page.DiscountPrice = &label(w, discount, std::string(t.name) + " DiscountPrice", "-50%", {0.5f, 0.0f},
                              {120, 205}, {220, 70}, 52, true);
  page.DiscountPrice->setColour(kAccent);
  offerButton(w, discount, std::string(t.name) + " discount buy", "UNLOCK AT HALF PRICE", {0.5f, 1.0f},
              {0, -50}, {400, 110}, kGo, t.discountKind);
  page.DiscountPop = &discount;

  auto& close = button(w, panel, std::string(t.name) + " CloseBtn", "X", {1.0f, 0.0f}, {-20, 26}, {64, 64},
                       kPanel, page, "Close", std::nullopt, 34);
  page.CloseBtn = &close.gameObject();
}

}  // namespace

void buildOfferPages(engine::World& w) {
  GameObject& canvas = w.createObject("Offer canvas");
  auto& c = canvas.addComponent<engine::Canvas>();
  // Ten below the overlay order, so canvases at that order sort above the offers.
  c.setSortOrder(engine::Canvas::kOverlaySortOrder - 10);
  c.setModal(true);

  GameObject& bikes = layer(w, canvas, "UpgradesInAppPage");
  auto& upgrades = bikes.addComponent<UpgradesInAppPage>();
  buildOffer(w, upgrades, bikes,
             {"Bikes offer", "ALL FIFTEEN BIKES", "Every bike in the garage, right now. And no more ads.",
              "Every bike in the garage at half price. And no more ads.", UnlockAllUpgradsType,
              UnlockAllUpgradesDiscountType, kAccent});

  GameObject& levels = layer(w, canvas, "LevelsInAppPage");
  auto& missions = levels.addComponent<LevelsInAppPage>();
  // The mission wording comes from the page class's own constants, while the bike wording above is
  // written out here; a change of text belongs in different places for the two.
  buildOffer(w, missions, levels,
             {"Missions offer", "ALL FIFTEEN MISSIONS", LevelsInAppPage::kFullText,
              LevelsInAppPage::kDiscountText, UnlockAllLevelsType, UnlockAllLevelsDiscountType, kCool});
}

}  // namespace content
