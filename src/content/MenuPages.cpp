/*
 * Builds the main, ride choice, free ride, quit and store pages. The builders share one pattern:
 * make the page object, add its component, hand that component to `finishPage` and keep the
 * returned animator in `Setanim`, then place the labels and buttons. Clicks reach the components
 * through operation names held as strings, so a method renamed in a component must be renamed here
 * too, as the compiler won't notice. `buildMainPage` and `buildStorePage` return their components
 * because builders called later bind to them or fill their fields.
 */
#include "content/MenuPages.h"

#include "content/InAppSetup.h"
#include "content/MenuKit.h"
#include "menus/ButtonClickAnimation.h"
#include "menus/Daynightmodeselection.h"
#include "menus/Menupage.h"
#include "menus/Modeselectionpage.h"
#include "menus/PingPong.h"
#include "menus/QuitPrompt.h"
#include "menus/RandomButtonsTween.h"
#include "menus/Storepage.h"
#include "monetisation/AdManager.h"
#include "platform/core/World.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceText.h"
#include "platform/ui/FocusScope.h"

namespace {
// Goes into both the button's text and the click's argument, so the amount shown and the amount
// asked for can't drift apart.
constexpr int kFreeCoins = 500;  // the main menu's video for coins
}  // namespace

namespace content {

using engine::GameObject;
using namespace MenuKit;

Menupage& buildMainPage(engine::World& w, GameObject& canvas) {
  GameObject& page = MenuKit::page(w, canvas, "Main menu");
  auto& menu = page.addComponent<Menupage>();
  // The back operation is empty, so this page's focus scope gets no back action from `finishPage`.
  menu.Setanim = &finishPage(page, menu, "");

  label(w, page, "Title", "LANESPLIT", {0.5f, 0.0f}, {0, 130}, {1000, 130}, 110, true);
  label(w, page, "Tagline", "ride the gaps, beat the traffic", {0.5f, 0.0f}, {0, 262}, {900, 44}, 30, false)
      .setColour({1.0f, 0.86f, 0.70f, 0.9f});

  engine::Button& play = button(w, page, "Play button", "PLAY", {0.5f, 0.5f}, {0, 40}, {380, 116}, kAccent, menu,
                                "ShowModesNow", std::nullopt, 56);
  auto& pulse = play.gameObject().addComponent<PingPong>();
  pulse.X = pulse.Y = 1.06f;
  pulse.time = 0.7f;
  pulse.effectType = engine::Ease::SineInOut;
  play.gameObject().addComponent<ButtonClickAnimation>();

  struct Shortcut {
    const char* name;
    const char* text;
    const char* operation;
  };
  // Each entry gives the object's name, the text shown and the Menupage operation that a click
  // calls.
  constexpr Shortcut kShortcuts[] = {
      {"Garage button", "GARAGE", "ShowUpgradenow"},
      {"Missions button", "MISSIONS", "ShowChallengespage"},
      {"Free ride button", "FREE RIDE", "ShowDayNightmodepage"},
      {"Settings button", "SETTINGS", "ShowSettingsnow"},
  };
  // The centres fall at -337.5, -112.5, 112.5 and 337.5. Buttons 205 wide leave gaps of 20, and
  // the row ends 440 from the middle, inside the 480 of the narrowest screen. The count is written
  // out, so it must change together with the table.
  for (int i = 0; i < 4; ++i)
    button(w, page, kShortcuts[i].name, kShortcuts[i].text, {0.5f, 0.5f}, {-337.5f + 225.0f * i, 190},
           {205, 70}, kCard, menu, kShortcuts[i].operation, std::nullopt, 28);
  // The foot row: these two in the middle, the share and rate buttons (with ads) outside them,
  // four across within the narrowest screen (4:3, 960 units).
  button(w, page, "Achievements button", "ACHIEVEMENTS", {0.5f, 1.0f}, {-100, -48}, {185, 50}, kPanel, menu,
         "Showachievements", std::nullopt, 18);
  button(w, page, "Leaderboard button", "LEADERBOARD", {0.5f, 1.0f}, {100, -48}, {185, 50}, kPanel, menu,
         "Showleaderboard", std::nullopt, 18);
  // Coins for a rewarded video, paid through the coins-added pop-up; only in a run with ads.
  if (AdManager::instance)
    button(w, page, "Free coins button", "FREE COINS  +" + std::to_string(kFreeCoins), {1.0f, 0.0f}, {-150, 36},
           {260, 64}, kGo, *AdManager::instance, "WatchVideoForCoins", kFreeCoins, 22);
  // The hint stands 10 to 36 units above the screen's foot, just under the foot row, which starts
  // at 48.
  auto& hint = label(w, page, "Controls hint", "click or tap  -  arrows and Return  -  pad d-pad and A",
                     {0.5f, 1.0f}, {0, -10}, {800, 26}, 16, false);
  hint.setColour(kSoft);
  // The starting text names pointer, keyboard and pad together; these are the wordings for a
  // single kind of device.
  auto& wording = hint.gameObject().addComponent<engine::DeviceText>();
  wording.keyboard = "arrows to move  -  Return to choose  -  Escape to go back";
  wording.pad = "d-pad to move  -  A to choose  -  B to go back";
  return menu;
}

// Takes the main page's component because the settings button calls Menupage, while the rest of
// this page's buttons call its own Modeselectionpage.
void buildModePage(engine::World& w, GameObject& canvas, Menupage& menu) {
  GameObject& page = MenuKit::page(w, canvas, "Mode page");
  auto& modes = page.addComponent<Modeselectionpage>();
  // Escape and the HOME button call the same operation, so both ways back behave alike.
  modes.Setanim = &finishPage(page, modes, "ShowMenunow");
  heading(w, page, "CHOOSE A RIDE", "three ways to ride the city");
  // The three cards are 290 wide and 310 apart, which leaves gaps of 20 and ends the row 455 from
  // the middle, inside the narrowest screen's 480.
  auto& free = card(w, page, "Free ride card", "FREE RIDE", "endless traffic, by day or by night", {0.5f, 0.5f},
                    {-310, 10}, {290, 300}, kCool, modes, "ShowDayNightmodeselection");
  auto& missions = card(w, page, "Missions card", "MISSIONS", "fifteen challenges against the clock",
                        {0.5f, 0.5f}, {0, 10}, {290, 300}, kAccent, modes, "ShowChallengeselection");
  auto& race = card(w, page, "Race card", "RACE", "beat a rival rider to the checkpoint", {0.5f, 0.5f},
                    {310, 10}, {290, 300}, kGo, modes, "Multiplayerbuttonclick");
  // One card breathes each time the page opens, so the page never looks the same twice.
  auto& pulse = page.addComponent<RandomButtonsTween>();
  // Filled only now, since it refers to the objects of cards that have to exist first.
  pulse.buttons = {&free.gameObject(), &missions.gameObject(), &race.gameObject()};
  button(w, page, "Mode home button", "HOME", {0.0f, 1.0f}, {130, -60}, {200, 64}, kPanel, modes, "ShowMenunow");
  button(w, page, "Mode settings button", "SETTINGS", {1.0f, 1.0f}, {-130, -60}, {200, 64}, kPanel, menu,
         "ShowSettingsnow", std::nullopt, 26);
}

// Four cards share two operations: the operation's name picks one-way or two-way traffic, and the
// integer argument picks day (0) or night (1).
void buildDayNightPage(engine::World& w, GameObject& canvas) {
  GameObject& page = MenuKit::page(w, canvas, "Day and night page");
  auto& daynight = page.addComponent<Daynightmodeselection>();
  daynight.Setanim = &finishPage(page, daynight, "Showmodespage");
  heading(w, page, "FREE RIDE", "pick the hour and the traffic");
  struct Choice {
    const char* name;
    const char* title;
    const char* line;
    const char* operation;
    int status;
    float x, y;
    engine::Vec4 stripe;
    // Points to the component's member that will hold this card, so one loop can fill four
    // different fields.
    engine::Ref<GameObject> Daynightmodeselection::*field;
  };
  // Two rows between the heading and the foot's BACK, with a gap to it as on the other pages.
  const Choice choices[] = {
      {"Day one-way", "DAY", "one-way traffic", "Onewayclicked", 0, -210, -60, {1.0f, 0.80f, 0.30f, 1.0f},
       &Daynightmodeselection::Daymodeoneway},
      {"Day two-way", "DAY", "two-way traffic", "Twowayclicked", 0, 210, -60, {1.0f, 0.80f, 0.30f, 1.0f},
       &Daynightmodeselection::Daymodetwoway},
      {"Night one-way", "NIGHT", "one-way traffic", "Onewayclicked", 1, -210, 130, {0.45f, 0.50f, 1.0f, 1.0f},
       &Daynightmodeselection::Nightmodeoneway},
      {"Night two-way", "NIGHT", "two-way traffic", "Twowayclicked", 1, 210, 130, {0.45f, 0.50f, 1.0f, 1.0f},
       &Daynightmodeselection::Nightmodetwoway},
  };
  // Cards are pinned by their centres: at 170 high, the rows at -60 and 130 cover -145 to 25 and
  // 45 to 215, a gap of 20. The last entry, for instance, binds "Twowayclicked" with 1 and ends up
  // in `Nightmodetwoway`.
  for (const Choice& c : choices) {
    auto& b = card(w, page, c.name, c.title, c.line, {0.5f, 0.5f}, {c.x, c.y}, {380, 170}, c.stripe, daynight,
                   c.operation, c.status);
    daynight.*(c.field) = &b.gameObject();
  }
  button(w, page, "Day and night back button", "BACK", {0.0f, 1.0f}, {130, -60}, {200, 64}, kPanel, daynight,
         "Showmodespage");
}

void buildQuitPrompt(engine::World& w, GameObject& canvas, Menupage& menu) {
  GameObject& page = MenuKit::page(w, canvas, "Quit prompt");
  auto& prompt = page.addComponent<QuitPrompt>();
  // Escape takes the same way out as the KEEP RIDING button, so backing out never quits.
  prompt.Setanim = &finishPage(page, prompt, "Closequitprompt");
  // The dim goes on the page itself, which is stretched over the canvas; the card comes after it
  // as a child.
  fill(page, {0.0f, 0.0f, 0.0f, 0.6f});
  // Laid out as the other pop-ups: the title along the top, a line under it, the choices
  // along the foot of a card sized to them.
  GameObject& card = element(w, page, "Quit card", {0.5f, 0.5f}, {0, 0}, {600, 300});
  fill(card, {kCard.r, kCard.g, kCard.b, 1.0f});  // the menu's title would show through the question
  label(w, card, "Quit question", "QUIT LANESPLIT?", {0.5f, 0.0f}, {0, 30}, {540, 60}, 40, true)
      .setColour(kAccent);
  label(w, card, "Quit note", "Your coins and bikes are saved.", {0.5f, 0.0f}, {0, 104}, {540, 40}, 24, false)
      .setColour(kSoft);
  // Placed from the card's foot: the buttons reach 40 to 116 above it, which is 184 from the top
  // of the 300 high card, clear of the note that ends at 144. Side by side they leave 30 between
  // them.
  button(w, card, "Quit yes button", "QUIT", {0.5f, 1.0f}, {-130, -40}, {230, 76}, {0.70f, 0.20f, 0.18f, 1.0f},
         prompt, "Quitgame", std::nullopt, 30);
  button(w, card, "Quit no button", "KEEP RIDING", {0.5f, 1.0f}, {130, -40}, {230, 76}, kGo, prompt,
         "Closequitprompt", std::nullopt, 26);
  // Escape on the main menu reaches it through the exit prompt (buildMenuPromotions).
  (void)menu;
}

// The component is returned because the mission and garage builders take the store as a parameter.
Storepage& buildStorePage(engine::World& w, GameObject& canvas) {
  GameObject& page = MenuKit::page(w, canvas, "Store page");
  auto& store = page.addComponent<Storepage>();
  store.Setanim = &finishPage(page, store, "Showupgradenow");
  heading(w, page, "STORE", "unlock everything at once");
  struct Product {
    const char* name;
    const char* caption;
    const char* line;
    // Handed to `buyButton` together with `consumable`. The supporter entry is the only consumable
    // one, and its index is 0.
    int index;
    bool consumable;
    float x;
    engine::Vec4 colour;
  };
  // Four across fits the narrowest screen the canvas allows (4:3, 960 units wide).
  const Product products[] = {
      {"All bikes product", "ALL BIKES", "every bike, at once", kAllBikes, false, -337.5f, kAccent},
      {"All missions product", "ALL MISSIONS", "all 15 missions", kAllMissions, false, -112.5f, kCool},
      {"No ads product", "NO ADS", "for good", kNoAds, false, 112.5f, kGo},
      {"Supporter product", "SUPPORTER", "a thank-you", 0, true, 337.5f, {0.55f, 0.35f, 0.85f, 1.0f}},
  };
  // On one panel, so the small print reads over the menu's picture.
  GameObject& shelf = element(w, page, "Store shelf", {0.5f, 0.5f}, {0, 72}, {920, 310});
  fill(shelf, kPanel);
  // At 210 wide and 225 apart the buttons leave gaps of 15 and end 442.5 from the middle, inside
  // the shelf's 460.
  for (const Product& p : products) {
    buyButton(w, shelf, p.name, p.caption, {0.5f, 0.5f}, {p.x, -52}, {210, 150}, p.colour, p.index, p.consumable,
              22);
    label(w, shelf, std::string(p.name) + " line", p.line, {0.5f, 0.5f}, {p.x, 50}, {220, 40}, 18, false)
        .setColour(kSoft);
  }
  label(w, shelf, "Store note", "every purchase also switches the ads between rides off", {0.5f, 0.5f}, {0, 118},
        {880, 36}, 22, false)
      .setColour(kSoft);
  // Calls the operation that Escape is bound to above. It hangs on the page, not the shelf, so it
  // stays in the corner like the other pages' back buttons.
  button(w, page, "Store back button", "BACK", {0.0f, 1.0f}, {130, -60}, {200, 64}, kPanel, store,
         "Showupgradenow");
  return store;
}

}  // namespace content
