/*
 * Builds the objects that outlive the first scene, then the canvas with the loading indicator and
 * the welcome gift. AdManager is created and given its settings first, because the pages built
 * afterwards read values from it. The helpers create the interface and hand back or store plain
 * pointers, which AdManager and the gift page keep. The display, service and canvas objects are
 * therefore all marked to survive scene loads.
 */
#include "content/FirstScene.h"

#include "content/FirstSceneSettings.h"
#include "content/MenuArt.h"
#include "content/InAppSetup.h"
#include "content/MenuKit.h"
#include "content/PlayerServices.h"
#include "content/PromoPages.h"
#include "menus/FullScreenController.h"
#include "monetisation/AdController.h"
#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/WebViewController.h"
#include "monetisation/WelcomeGiftPage.h"
#include "monetisation/XMLReader.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"

namespace content {

using engine::GameObject;

namespace {

constexpr int kFirstSceneSortOrder = 500;  // over the menu it hands over to

// Covers the whole canvas and is returned inactive; buildFirstScene stores its address in
// AdManager's Loading, through which it can be switched on.
GameObject& loadingIndicator(engine::World& w, GameObject& canvas) {
  GameObject& loading = MenuKit::layer(w, canvas, "Loading");
  MenuKit::fill(loading, MenuKit::kInk);
  MenuKit::label(w, loading, "Loading title", "LANESPLIT", {0.5f, 0.5f}, {0, -40}, {900, 110}, 88, true)
      .setColour(MenuKit::kAccent);
  MenuKit::label(w, loading, "Loading text", "LOADING...", {0.5f, 0.5f}, {0, 60}, {600, 50}, 30, false)
      .setColour(MenuKit::kSoft);
  loading.setActive(false);
  return loading;
}

// The amount is written into the label here, so a later change to the reward does not reach the
// text.
void welcomeGift(engine::World& w, GameObject& canvas, int coins) {
  GameObject& root = MenuKit::layer(w, canvas, "WelcomeGiftPage");
  // Nothing of the menu is behind it yet: the menu's own picture, blurred, stands in.
  MenuKit::fill(root, MenuKit::kWhite).setSprite(MenuArt::blurredBackground());
  // Kept as a reference because the claim button needs the page as its target, and the page in
  // turn needs the button, text and card.
  auto& page = root.addComponent<WelcomeGiftPage>();
  root.addComponent<engine::FocusScope>();  // the keyboard and the pad reach only CLAIM
  GameObject& card = MenuKit::element(w, root, "PopUp", {0.5f, 0.5f}, {0, 0}, {640, 440});
  MenuKit::fill(card, MenuKit::kCard);
  GameObject& stripe = MenuKit::element(w, card, "Gift stripe", {0.5f, 0.0f}, {0, 0}, {640, 12});
  MenuKit::fill(stripe, MenuKit::kAccent);
  MenuKit::label(w, card, "Gift title", "WELCOME GIFT", {0.5f, 0.0f}, {0, 40}, {600, 70}, 56, true)
      .setColour(MenuKit::kAccent);
  MenuKit::label(w, card, "Gift amount", std::to_string(coins) + " COINS", {0.5f, 0.0f}, {0, 130}, {600, 80}, 64,
                 true);
  page.Desc = &MenuKit::label(w, card, "Desc", "A head start for your first bike. Ride safe!", {0.5f, 0.0f},
                              {0, 220}, {600, 40}, 26, false);
  page.Desc->setColour(MenuKit::kSoft);
  // The click is bound by the name "claimBtnClick", so renaming the handler in WelcomeGiftPage
  // means changing this string too.
  page.ClaimBtn = &MenuKit::button(w, card, "ClaimBtn", "CLAIM", {0.5f, 0.0f}, {0, 300}, {320, 90}, MenuKit::kGo,
                                   page, "claimBtnClick", std::nullopt, 38);
  page.PopUp = &card;
}

}  // namespace

void buildFirstScene(engine::World& w) {
  GameObject& display = w.createObject("Display");
  display.setSurvivesSceneLoads(true);
  display.addComponent<FullScreenController>();

  GameObject& services = w.createObject("AdManager");
  services.setSurvivesSceneLoads(true);
  auto& ad = services.addComponent<AdManager>();
  // Must run before welcomeGift, which takes WelcomeGiftReward as its coin count.
  FirstSceneSettings::apply(ad, FirstSceneSettings::defaultPath());
  services.addComponent<CallbacksController>();
  services.addComponent<AdController>();
  services.addComponent<WebViewController>();
  services.addComponent<XMLReader>();
  addInAppController(w);
  addPlayerServices(w);

  GameObject& canvas = w.createObject("First canvas");
  // AdManager lasts the whole run and points at the loading indicator on this canvas; if the
  // canvas went with the scene, that pointer would dangle.
  canvas.setSurvivesSceneLoads(true);
  auto& c = canvas.addComponent<engine::Canvas>();
  c.setSortOrder(kFirstSceneSortOrder);
  c.setModal(true);
  ad.Loading = &loadingIndicator(w, canvas);
  welcomeGift(w, canvas, ad.WelcomeGiftReward);
  buildPromptPages(w);
}

}  // namespace content
