/*
 * Builds the ad objects and pages in code: a component goes on its object first, then the MenuKit
 * helpers lay labels and buttons around it. Control and data pass between page and component in
 * two ways: a button carries the name of an operation on the component, and a label is stored in
 * one of the component's fields so its text can be filled in later. The pop-up reads
 * AdManager::instance while it is being built, so the manager has to exist before the pop-up does.
 */
#include "content/AdPages.h"

#include <string>

#include "content/FirstSceneSettings.h"
#include "content/MenuKit.h"
#include "content/PromoPages.h"
#include "menus/CoinsAddedPopUp.h"
#include "monetisation/WebViewController.h"
#include "monetisation/AdController.h"
#include "monetisation/AdManager.h"
#include "monetisation/AdsCheckSamplePage.h"
#include "monetisation/AdsDisplayCheck.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/Session_N_PageNav_CountDisplay.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace content {

using engine::GameObject;
using namespace MenuKit;

void buildMonetisation(engine::World& w) {
  GameObject& o = w.createObject("AdManager");
  o.setSurvivesSceneLoads(true);
  FirstSceneSettings::apply(o.addComponent<AdManager>(), FirstSceneSettings::defaultPath());
  o.addComponent<CallbacksController>();
  o.addComponent<AdController>();
  o.addComponent<WebViewController>();
  // These pages are created from the world, not under the manager's object, so the survival flag
  // set above is not put on them here.
  buildPromptPages(w);
}

void buildCoinsAddedPopUp(engine::World& w, GameObject& canvas) {
  GameObject& root = layer(w, canvas, "CoinsAddedPopUp");
  fill(root, {0.0f, 0.0f, 0.0f, 0.6f});
  auto& popup = root.addComponent<CoinsAddedPopUp>();
  GameObject& card = element(w, root, "Coins popup card", {0.5f, 0.5f}, {0, 0}, {620, 380});
  fill(card, kCard);
  // The component sits on the dimming layer, while PopUp names the card inside it; the two are
  // separate objects.
  popup.PopUp = &card;
  label(w, card, "Coins popup title", "COINS ADDED", {0.5f, 0.0f}, {0, 22}, {560, 60}, 46, true).setColour(kAccent);
  popup.Desc = &label(w, card, "Coins popup desc", "", {0.5f, 0.0f}, {0, 96}, {560, 44}, 28, false);
  popup.RewardDesc = &label(w, card, "Coins popup amount", "", {0.5f, 0.0f}, {0, 150}, {560, 56}, 36, true);
  // The amount is baked into the button's text at this moment: a reward of 50 reads "WATCH VIDEO
  // +50" and a later change to the setting does not reach it. With no manager the 0 is not shown,
  // because the button itself is left out and the card keeps just its close button.
  const int more = AdManager::instance ? AdManager::instance->RewardToWatchAnotherVideo : 0;
  if (AdManager::instance)
    button(w, card, "Coins popup video", "WATCH VIDEO  +" + std::to_string(more), {0.5f, 0.0f}, {0, 236}, {420, 76},
           kGo, popup, "WatchVideoClick", std::nullopt, 26);
  popup.CloseBtn = &button(w, card, "Coins popup close", "X", {1.0f, 0.0f}, {-14, 14}, {64, 64}, kPanel, popup,
                           "Close", std::nullopt, 34)
                        .gameObject();
}

void buildMenuSampleScene(engine::World& w) {
  w.createObject("AdsDisplayCheck").addComponent<AdsDisplayCheck>();
  GameObject& canvas = w.createObject("Ads check canvas");
  canvas.addComponent<engine::Canvas>();
  fill(layer(w, canvas, "Ads check background"), kInk);
  GameObject& page = layer(w, canvas, "AdsCheckSamplePage");
  auto& checks = page.addComponent<AdsCheckSamplePage>();
  heading(w, page, "AD NETWORKS", "each network alone: a network with nothing ready says so");
  struct Row {
    const char* name;
    const char* text;
    const char* operation;
  };
  // The third column is handed to the button as text, so the compiler cannot check it against
  // AdsCheckSamplePage. Respelling an operation means changing both sides together.
  const Row rows[] = {
      {"Admob interstitial load", "ADMOB  LOAD INTERSTITIAL", "AdmobInterstitalLoad"},
      {"Admob interstitial show", "ADMOB  SHOW INTERSTITIAL", "AdmobInterstitialShow"},
      {"Admob rewarded load", "ADMOB  LOAD REWARDED", "AdmobRewardedlLoad"},
      {"Admob rewarded show", "ADMOB  SHOW REWARDED", "AdmobRewardedShow"},
      {"Vantor interstitial show", "VANTOR  SHOW INTERSTITIAL", "VantorInterstitalShow"},
      {"Vantor rewarded show", "VANTOR  SHOW REWARDED", "VantorRewardedShow"},
      {"IronSource interstitial load", "IRONSOURCE  LOAD INTERSTITIAL", "IronSourceInterstitalLoad"},
      {"IronSource interstitial show", "IRONSOURCE  SHOW INTERSTITIAL", "IronSourceInterstitialShow"},
      {"IronSource rewarded show", "IRONSOURCE  SHOW REWARDED", "IronSourceRewardedShow"},
      {"IronSource validate", "IRONSOURCE  VALIDATE", "IronSourceValidate"},
  };
  // The bound and the split at 5 are tied to the ten rows above. An eleventh row would need both
  // changed: index 10 gives x = 225 and y = -138, on top of index 5.
  for (int i = 0; i < 10; ++i) {
    // Two columns that fit a 4:3 screen too.
    const float x = i < 5 ? -225.0f : 225.0f;
    // Rows step by 70 with buttons 60 high, leaving gaps of 10. Index 7 is the third row of the
    // right column: y = -138 + 70 * 2 = 2.
    const float y = -138.0f + 70.0f * static_cast<float>(i % 5);
    button(w, page, rows[i].name, rows[i].text, {0.5f, 0.5f}, {x, y}, {430, 60}, i < 5 ? kCool : kAccent, checks,
           rows[i].operation, std::nullopt, 20);
  }
  // The counters the purchase offers go by, in a row under the buttons.
  auto& counts = page.addComponent<Session_N_PageNav_CountDisplay>();
  // Pointers to the component's own fields, so the loop's assignment lands in counts itself.
  // Fields and captions pair up by index and must stay in the same order.
  engine::Ref<engine::Text>* fields[] = {&counts.SessionCountTxt, &counts.MenuNavTxt, &counts.UpgradeNavTxt,
                                         &counts.LevelsNavTxt};
  const char* captions[] = {"launches", "menu visits", "garage visits", "mission-page visits"};
  for (int i = 0; i < 4; ++i) {
    // Centres the four columns at -330, -110, 110 and 330; at 210 wide they keep 10 between them.
    const float x = -330.0f + 220.0f * static_cast<float>(i);
    label(w, page, std::string("Ads check caption ") + captions[i], captions[i], {0.5f, 1.0f}, {x, -146},
          {210, 24}, 16, false)
        .setColour(kSoft);
    *fields[i] = &label(w, page, std::string("Ads check count ") + captions[i], "", {0.5f, 1.0f}, {x, -116},
                        {210, 30}, 14, true);
  }
  button(w, page, "Ads check back", "BACK", {0.0f, 1.0f}, {130, -60}, {200, 64}, kPanel, checks, "Back");
  button(w, page, "Ads check game", "TO THE GAME", {1.0f, 1.0f}, {-170, -60}, {280, 64}, kGo, checks, "BackToGame");
}

}  // namespace content
