/*
 * Builds the prompts and promotional parts of the menu in code and wires them to their page
 * components. A builder creates the objects, adds the component that runs them, binds buttons to
 * its operations by name, and stores the pieces the component must reach in its public fields. The
 * rate and share prompts share one lasting canvas, while the menu ad gets a canvas that goes with
 * its scene. Parts that need the AdManager are left out when there is no instance at build time,
 * so it has to exist before these builders run.
 */
#include "content/PromoPages.h"

#include <string>

#include "content/MenuKit.h"
#include "menus/Menupage.h"
#include "menus/QuitPrompt.h"
#include "monetisation/AdManager.h"
#include "monetisation/ExitPopUp.h"
#include "monetisation/FBShareHandler.h"
#include "monetisation/LCMoreGames.h"
#include "monetisation/MenuAdPage.h"
#include "monetisation/RateBtnHandler.h"
#include "monetisation/RatePage.h"
#include "monetisation/SharePage.h"
#include "monetisation/ShowLBHandler.h"
#include "monetisation/SocialBtnsController.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"

namespace content {

using engine::GameObject;
using namespace MenuKit;

namespace {

constexpr engine::Vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
constexpr engine::Vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
// Over the pages of any scene, under the purchase offers and ads.
constexpr int kPromptSortOrder = engine::Canvas::kOverlaySortOrder - 20;

// Makes a modal canvas at the prompts' sort order. With `lasting` true it survives scene loads, as
// the rate and share prompts need; with false it is rebuilt along with its scene.
GameObject& promptCanvas(engine::World& w, const char* name, bool lasting) {
  GameObject& canvas = w.createObject(name);
  canvas.setSurvivesSceneLoads(lasting);
  auto& c = canvas.addComponent<engine::Canvas>();
  c.setSortOrder(kPromptSortOrder);
  c.setModal(true);
  return canvas;
}

// Puts an X in the card's top right corner. `page` must offer an operation named "Close", since
// the button finds it by that name.
GameObject& closeButton(engine::World& w, GameObject& card, engine::Component& page, const std::string& name) {
  return button(w, card, name, "X", {1.0f, 0.0f}, {-14, 14}, {60, 60}, kPanel, page, "Close", std::nullopt, 32)
      .gameObject();
}

// Builds a dimmed full-size root that carries the RatePage, with the visible card inside it. The
// page gets the card, text, star fills and both bottom buttons through its fields.
void ratePage(engine::World& w, GameObject& canvas) {
  GameObject& root = layer(w, canvas, "RatePage");
  fill(root, kDim);
  auto& rate = root.addComponent<RatePage>();
  // The back key runs the same "Close" as the X button, so both ways out behave alike.
  root.addComponent<engine::FocusScope>().bindBack(rate, "Close");
  GameObject& card = element(w, root, "Rate card", {0.5f, 0.5f}, {0, 0}, {660, 420});
  fill(card, kCard);
  rate.PopUp = &card;
  label(w, card, "Rate title", "ENJOYING LANESPLIT?", {0.5f, 0.0f}, {0, 24}, {520, 60}, 36, true).setColour(kAccent);
  rate.Desc = &label(w, card, "Rate desc", "Tap the stars to rate the ride.", {0.5f, 0.0f}, {0, 92}, {600, 40}, 24,
                     false);
  // Stars sit 110 units apart and are 96 wide, at x = -220, -110, 0, 110 and 220, which centres
  // the row on the card. StarClick receives 1 to 5, not the loop index.
  for (int i = 0; i < 5; ++i) {
    auto& star = button(w, card, "Star " + std::to_string(i + 1), "", {0.5f, 0.0f}, {-220.0f + 110.0f * i, 150},
                        {96, 96}, {0, 0, 0, 0}, rate, "StarClick", i + 1);
    caption(w, star.gameObject(), "\u2606", 80, false).setColour(kSoft);
    // The solid star lies on its own layer over the outline, so showing or hiding that layer fills
    // or empties the star without touching the button.
    GameObject& filled = layer(w, star.gameObject(), "Star fill " + std::to_string(i + 1));
    caption(w, filled, "\u2605", 80, false).setColour(kGold);
    // Pushed from left to right, so FillStars[0] belongs to the star that reports 1.
    rate.FillStars.push_back(&filled);
  }
  rate.RateBtn = &button(w, card, "Rate button", "RATE ON THE STORE", {0.5f, 1.0f}, {0, -40}, {380, 80}, kGo, rate,
                         "RateClick", std::nullopt, 28)
                      .gameObject();
  // Has the same anchor, offset and size as the rate button, so the two cover each other if both
  // are active; the page holds both in order to switch between them.
  rate.ThankYouBtn = &button(w, card, "Thank you button", "THANK YOU", {0.5f, 1.0f}, {0, -40}, {380, 80}, kCool,
                             rate, "ThankYouClick", std::nullopt, 28)
                          .gameObject();
  closeButton(w, card, rate, "Rate close");
}

// Follows the rate page's layout: a dimmed root with the component and back key, and a card as its
// pop-up.
void sharePage(engine::World& w, GameObject& canvas) {
  GameObject& root = layer(w, canvas, "SharePage");
  fill(root, kDim);
  auto& share = root.addComponent<SharePage>();
  root.addComponent<engine::FocusScope>().bindBack(share, "Close");
  GameObject& card = element(w, root, "Share card", {0.5f, 0.5f}, {0, 0}, {660, 380});
  fill(card, kCard);
  share.PopUp = &card;
  label(w, card, "Share title", "RIDE WITH A FRIEND", {0.5f, 0.0f}, {0, 24}, {520, 60}, 36, true).setColour(kAccent);
  share.Desc = &label(w, card, "Share desc", "Share Lanesplit and the road gets busier.", {0.5f, 0.0f}, {0, 110},
                      {600, 80}, 26, false);
  // The box is 600 by 80 with 26-unit text, which leaves room for a second line if the sentence
  // does not fit on one.
  share.Desc->setWrap(true);
  button(w, card, "Share button", "SHARE", {0.5f, 1.0f}, {0, -44}, {380, 84}, kGo, share, "ShareClick", std::nullopt,
         34);
  // Unlike the rate page, this one keeps its close button in a field, so the component can reach
  // it.
  share.CloseBtn = &closeButton(w, card, share, "Share close");
}

// Uses a canvas of its own that does not survive scene loads, because buildMenuPromotions()
// creates it again with the menu.
void menuAdPage(engine::World& w) {
  GameObject& canvas = promptCanvas(w, "Menu ad canvas", false);
  GameObject& root = layer(w, canvas, "MenuAdPage");
  fill(root, {0.0f, 0.0f, 0.0f, 0.75f});
  auto& page = root.addComponent<MenuAdPage>();
  root.addComponent<engine::FocusScope>().bindBack(page, "Close");
  GameObject& picture = element(w, root, "MenuAdImg", {0.5f, 0.5f}, {0, 0}, {960, 540});
  page.MenuAdImg = &fill(picture, kWhite);
  // The whole picture is the button. The X is its child with a binding of its own, so closing and
  // following the ad stay separate operations.
  picture.addComponent<engine::Button>().bind(engine::Button::Event::Click, page, "MenuAdClick");
  page.CloseBtn = &button(w, picture, "Menu ad close", "X", {1.0f, 0.0f}, {-16, 16}, {68, 68}, kPanel, page, "Close",
                          std::nullopt, 36)
                       .gameObject();
}

void moreGamesStrip(engine::World& w, GameObject& page) {
  GameObject& strip = element(w, page, "LCMoreGames", {0.0f, 0.5f}, {20, 30}, {170, 190});
  fill(strip, kPanel);
  auto& games = strip.addComponent<LCMoreGames>();
  label(w, strip, "More games caption", "MORE GAMES", {0.5f, 0.0f}, {0, 4}, {160, 26}, 18, true).setColour(kAccent);
  for (int i = 0; i < 4; ++i) {
    // All four entries share one spot in the strip, so they are meant to be seen one at a time.
    // The index passed to MGBtnClick, 0 to 3, is also the entry's place in MGList.
    auto& entry = button(w, strip, "More games entry " + std::to_string(i), "", {0.5f, 1.0f}, {0, -8}, {150, 150},
                         kCard, games, "MGBtnClick", i);
    games.MGList.push_back(&entry.gameObject());
  }
}

// Builds one follow button per network, all stacked in the same spot of the panel, and hands them
// to the SocialBtnsController that answers them.
void followPanel(engine::World& w, GameObject& page) {
  GameObject& panel = element(w, page, "SocialBtns", {1.0f, 0.5f}, {-20, 30}, {170, 190});
  fill(panel, kPanel);
  auto& social = panel.addComponent<SocialBtnsController>();
  label(w, panel, "Follow caption", "FOLLOW US", {0.5f, 0.0f}, {0, 4}, {160, 26}, 18, true).setColour(kAccent);
  struct Network {
    const char* name;
    const char* text;
    const char* operation;
    engine::Vec4 colour;
    // Pointers to members let one loop fill differently named fields: for the Facebook row,
    // social.*(n.button) is social.FacebookBtn and social.*(n.coins) is social.FBCoinsTxt.
    engine::Ref<GameObject> SocialBtnsController::*button;
    engine::Ref<engine::Text> SocialBtnsController::*coins;
  };
  const Network networks[] = {
      {"Facebook", "FACEBOOK", "FacebookBtnClick", {0.23f, 0.35f, 0.60f, 1.0f}, &SocialBtnsController::FacebookBtn,
       &SocialBtnsController::FBCoinsTxt},
      {"Youtube", "YOUTUBE", "YoutubeBtnClick", {0.80f, 0.12f, 0.12f, 1.0f}, &SocialBtnsController::YoutubeBtn,
       &SocialBtnsController::YoutubeCoinsTxt},
      {"Twitter", "TWITTER", "TwitterBtnClick", {0.11f, 0.63f, 0.95f, 1.0f}, &SocialBtnsController::TwitterBtn,
       &SocialBtnsController::TwitterCoinsTxt},
      {"Instagram", "INSTAGRAM", "InstagramBtnClick", {0.76f, 0.21f, 0.52f, 1.0f},
       &SocialBtnsController::InstagramBtn, &SocialBtnsController::InstagramCoinsTxt},
  };
  for (const Network& n : networks) {
    auto& b = button(w, panel, std::string(n.name) + " follow button", "", {0.5f, 1.0f}, {0, -8}, {150, 150}, n.colour,
                     social, n.operation);
    label(w, b.gameObject(), std::string(n.name) + " name", n.text, {0.5f, 0.0f}, {0, 30}, {150, 34}, 22, true);
    social.*(n.coins) = &label(w, b.gameObject(), std::string(n.name) + " coins", "0", {0.5f, 0.0f}, {0, 78},
                               {150, 40}, 30, true);
    label(w, b.gameObject(), std::string(n.name) + " coins word", "COINS", {0.5f, 0.0f}, {0, 112}, {150, 24}, 16,
          false)
        .setColour(kSoft);
    social.*(n.button) = &b.gameObject();
  }
  // The rewards are read once, in the fixed order Facebook, Youtube, Twitter, Instagram. Without
  // an AdManager the controller keeps the amounts it was created with.
  if (const AdManager* ad = AdManager::instance.get()) {
    social.FBRewardCoins = ad->SocialRewardCoins[0];
    social.YoutubeRewardCoins = ad->SocialRewardCoins[1];
    social.TwitterRewardCoins = ad->SocialRewardCoins[2];
    social.InstagramRewardCoins = ad->SocialRewardCoins[3];
  }
}

// A labelled button answered by its handler component alone (a bound operation as well
// would run the action twice); scripts name it by its object's name.
template <class Handler>
void handlerButton(engine::World& w, GameObject& parent, const std::string& name, const std::string& text,
                   engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, const engine::Vec4& colour,
                   float fontSize) {
  GameObject& o = element(w, parent, name, anchor, offset, size);
  fill(o, colour);
  o.addComponent<engine::Button>();
  o.addComponent<Handler>();
  caption(w, o, text, fontSize);
}

}  // namespace

// Call it once per run: the canvas survives scene loads, so a second call would leave two sets of
// prompts.
void buildPromptPages(engine::World& w) {
  GameObject& canvas = promptCanvas(w, "Prompts canvas", true);
  ratePage(w, canvas);
  sharePage(w, canvas);
}

void buildSocialRow(engine::World& w, GameObject& parent, float y) {
  if (!AdManager::instance) return;  // a ride without the monetisation layer has no prompts
  // Quiet buttons that still read as buttons on a card.
  constexpr engine::Vec4 kQuiet{0.22f, 0.26f, 0.36f, 1.0f};
  // The three buttons are 170 wide and centred at -190, 0 and 190, which leaves gaps of 20.
  handlerButton<RateBtnHandler>(w, parent, "Rate us button", "RATE US", {0.5f, 0.0f}, {-190, y}, {170, 52}, kQuiet,
                                20);
  handlerButton<FBShareHandler>(w, parent, "Share link button", "SHARE", {0.5f, 0.0f}, {0, y}, {170, 52}, kQuiet, 20);
  handlerButton<ShowLBHandler>(w, parent, "Leaderboard link button", "SCORES", {0.5f, 0.0f}, {190, y}, {170, 52},
                               kQuiet, 20);
}

// Needs a finished menu and quit page, since it adds to the one and looks up the other's card and
// buttons by name.
void buildMenuPromotions(engine::World& w, GameObject& canvas, Menupage& menu, GameObject& quitPrompt) {
  GameObject& page = menu.gameObject();
  moreGamesStrip(w, page);
  followPanel(w, page);
  if (AdManager::instance) {
    // Bound to the AdManager itself rather than to a component on this page, which is why it sits
    // inside the instance check.
    button(w, page, "More games button", "MORE GAMES", {0.0f, 0.0f}, {150, 36}, {260, 64}, kCool,
           *AdManager::instance, "ShowMoreGames", std::nullopt, 24);
    // Outside the achievements and leaderboard buttons, in the main menu's foot row.
    handlerButton<FBShareHandler>(w, page, "Menu share button", "SHARE", {0.5f, 1.0f}, {-300, -48}, {185, 50}, kPanel,
                                  20);
    handlerButton<RateBtnHandler>(w, page, "Menu rate button", "RATE US", {0.5f, 1.0f}, {300, -48}, {185, 50}, kPanel,
                                  20);
  }
  auto& exit = canvas.addComponent<ExitPopUp>();
  exit.ExitInNoNet = &quitPrompt;
  // Captures a Ref instead of a plain pointer, and tests it at each call, so a quit page without a
  // QuitPrompt makes this do nothing.
  exit.showQuitPopUp = [prompt = engine::Ref<QuitPrompt>(quitPrompt.getComponent<QuitPrompt>())](bool open) {
    if (!prompt) return;
    if (open) prompt->Showquitprompt();
    else prompt->Closequitprompt();
  };
  // Finds a child by name and gives null when there is none, so a renamed object leaves a field
  // empty instead of stopping the build.
  auto child = [](GameObject& parent, const char* name) -> GameObject* {
    engine::Transform* t = parent.transform().find(name);
    return t ? &t->gameObject() : nullptr;
  };
  // The yes and no buttons are looked up under the card, not under the page, so moving them out of
  // it would lose them.
  if (GameObject* card = child(quitPrompt, "Quit card")) {
    exit.PopUp = card;
    exit.YesBtn = child(*card, "Quit yes button");
    exit.NoBtn = child(*card, "Quit no button");
  }
  // Sends the menu page's back key to the exit pop-up; a page without a FocusScope is left as it
  // is.
  if (auto* scope = page.getComponent<engine::FocusScope>()) scope->bindBack(exit, "BackKey");
  menuAdPage(w);
}

}  // namespace content
