/*
 * Builds the pages that open over the ride and hands them to the code that shows them. Clicks
 * travel by name: a button holds a target component and the name of an operation, mostly on the
 * UIcontrol, which gets the pages' addresses here. Help, pause, continue offer, results and
 * loading are hidden as soon as they are filled. The two pre-ride offers differ: each has a
 * handler of its own, is left active, and is reached through the PopupManager.
 */
#include "content/RideHud.h"
#include "content/SaveNoticeStrip.h"

#include "content/InAppSetup.h"
#include "content/PromoPages.h"
#include "menus/BoosterPopUpHandler.h"
#include "menus/Disableit.h"
#include "menus/DoubleCoinsHandler.h"
#include "menus/KeyBindings.h"
#include "menus/PopupManager.h"
#include "menus/WalletReadout.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceText.h"
#include "platform/ui/Image.h"
#include "raceflow/UIcontrol.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace hud;

namespace {

// A dimmed backdrop with a card in the middle; returns the card.
GameObject& page(engine::World& w, GameObject& canvas, const std::string& name, Vec2 cardSize, GameObject*& root) {
  // The caller gets two objects: the card to fill and, through root, the backdrop to hide and
  // store. Hiding only the card would leave the canvas dimmed.
  root = &cover(w, canvas, name, kDim);
  return panel(w, *root, name + " card", {0.5f, 0.5f}, {0, 0}, cardSize, kCard);
}

engine::Text& title(engine::World& w, GameObject& card, const std::string& name, const std::string& text, float y) {
  engine::Text& t = label(w, card, name, text, {0.5f, 0.0f}, {0, y}, {640, 64}, 52, true);
  t.setColour(kAccent);
  return t;
}

void buildPause(engine::World& w, UIcontrol& ui, GameObject& canvas) {
  // Outside the in-ride controls: the ride can be paused during the countdown too.
  button(w, canvas, "Pause button", "II", {0.0f, 0.0f}, {20, 20}, {92, 92}, kPanel, &ui, "Showpauseset");

  GameObject* root = nullptr;
  GameObject& card = page(w, canvas, "Pauseset", {560, 450}, root);
  title(w, card, "Pause title", "PAUSED", 24);
  button(w, card, "Resume button", "RESUME", {0.5f, 0.0f}, {0, 110}, {360, 80}, kGreen, &ui, "Hidepauseset");
  button(w, card, "Home button", "HOME", {0.5f, 0.0f}, {0, 205}, {360, 80}, kRed, &ui, "Homeclicked");
  label(w, card, "Steering caption", "STEERING", {0.5f, 0.0f}, {0, 312}, {360, 26}, 18, false).setColour(kAccent);
  // One of the two shows: the one that switches to the other way of steering.
  ui.Arrowcontrolbutton =
      &button(w, card, "Arrowcontrolbutton", "USE ARROW BUTTONS", {0.5f, 0.0f}, {0, 350}, {360, 70}, kBlue, &ui,
              "ShowTitlcontrol");
  // Takes the same spot as the arrow button. Neither is hidden here, so the choice between them
  // rests with the UIcontrol, through the two stored pointers.
  ui.Tiltcontrolbutton =
      &button(w, card, "Tiltcontrolbutton", "USE TILT", {0.5f, 0.0f}, {0, 350}, {360, 70}, kBlue, &ui,
              "Showarrowcontrol");
  // Hiding the backdrop takes the card and its buttons along, while the pause button, a child of
  // the canvas, stays.
  root->setActive(false);
  ui.Pauseset = root;
}

void buildContinueOffer(engine::World& w, UIcontrol& ui, GameObject& canvas) {
  GameObject* root = nullptr;
  GameObject& card = page(w, canvas, "Resumpageset", {620, 430}, root);
  title(w, card, "Resume title", "YOU CRASHED", 24);
  label(w, card, "Resume hint", "Continue where you stopped?", {0.5f, 0.0f}, {0, 96}, {600, 36}, 26, false);
  // The offer's five seconds, emptying as a pie.
  GameObject& clock = panel(w, card, "Resume clock", {0.5f, 0.0f}, {0, 150}, {136, 136}, {1.0f, 1.0f, 1.0f, 0.12f});
  // The panel's own image becomes the pie. At 124 wide inside the 136 clock it leaves a faint rim
  // of 6 all round.
  auto* pie = panel(w, clock, "Resumeimage", {0.5f, 0.5f}, {0, 0}, {124, 124}, kAccent).getComponent<engine::Image>();
  pie->setFillMethod(engine::Image::FillMethod::Radial360);
  ui.Resumeimage = pie;
  button(w, card, "Continue video button", "WATCH VIDEO TO CONTINUE", {0.5f, 0.0f}, {0, 320}, {560, 80}, kGreen, &ui,
         "watchvideobuttonclicked");
  root->setActive(false);
  ui.Resumpageset = root;
}

// One line of the results: a caption on the left, its value on the right.
engine::Text& resultRow(engine::World& w, GameObject& card, const std::string& name, const std::string& caption,
                        float y, Vec4 colour = kWhite) {
  // buildResults steps the rows by 56 (152, 208, 264, 320), which leaves 6 between them; a taller
  // row needs a larger step there.
  constexpr float kHeight = 50;
  GameObject& row = panel(w, card, name + " row", {0.5f, 0.0f}, {0, y}, {600, kHeight}, {1.0f, 1.0f, 1.0f, 0.06f});
  // The caption spans 30 to 330 of the row's 600 and the value 350 to 570, so the two columns stay
  // 20 apart.
  label(w, row, name + " caption", caption, {0.0f, 0.5f}, {30, 0}, {300, kHeight}, 26, false,
        engine::Text::HAlign::Left);
  engine::Text& value =
      label(w, row, name, "0", {1.0f, 0.5f}, {-30, 0}, {220, kHeight}, 34, true, engine::Text::HAlign::Right);
  value.setColour(colour);
  return value;
}

void buildResults(engine::World& w, UIcontrol& ui, GameObject& canvas) {
  GameObject* root = nullptr;
  GameObject& card = page(w, canvas, "Levelcompleteset", {760, 640}, root);
  title(w, card, "Results title", "RIDE OVER", 20);
  // The verdict has a box of its own, so the UIcontrol holds both an object to show or hide and a
  // text to fill.
  GameObject& verdict = element(w, card, "Multiplayertextobj", {0.5f, 0.0f}, {0, 86}, {640, 52});
  ui.Multiplayertext = &label(w, verdict, "Multiplayertext", "", {0.5f, 0.5f}, {0, 0}, {640, 52}, 44, true);
  ui.Multiplayertext->setColour(kGold);
  ui.Multiplayertextobj = &verdict;
  ui.Travelleddistance = &resultRow(w, card, "Travelleddistance", "DISTANCE", 152);
  ui.Overtakecounttext = &resultRow(w, card, "Overtakecounttext", "OVERTAKES", 208);
  ui.Collectedcoins = &resultRow(w, card, "Collectedcoins", "COINS", 264, kGold);
  ui.Totalcoins = &resultRow(w, card, "Totalcoins", "WALLET", 320, kGold);
  ui.Totalcoins->gameObject().addComponent<WalletReadout>();  // prompts over the results pay in too
  // Shares its line with the unlock buttons: widths of 300 centred at -160 and 160 leave 20
  // between them. The 22 overrides the 24 that a button 66 high would get.
  button(w, card, "Reward video button", "WATCH VIDEO  +1000", {0.5f, 0.0f}, {-160, 386}, {300, 66}, kBlue, &ui,
         "watchvideoRewardclicked", 22);
  // Store purchases; each hides itself once what it sells is owned.
  ui.Unlockallbikebtn = &button(w, card, "Unlockallbikebtn", "UNLOCK ALL BIKES", {0.5f, 0.0f}, {160, 386},
                                {300, 66}, kAccent, nullptr, "");
  // The button was built with no target or operation, so a click calls nothing on the UIcontrol;
  // what it sells is the product passed here.
  sellUnlock(*ui.Unlockallbikebtn, kAllBikes);
  ui.Unlockallchallengesbtn = &button(w, card, "Unlockallchallengesbtn", "UNLOCK ALL MISSIONS", {0.5f, 0.0f},
                                      {160, 386}, {300, 66}, kAccent, nullptr, "");
  sellUnlock(*ui.Unlockallchallengesbtn, kAllMissions);
  // The offers above end at 386 + 66 = 452, and NEXT below runs from 534 to 610 on a card 640
  // high.
  buildSocialRow(w, card, 466);  // rate, share, scores
  button(w, card, "Next button", "NEXT", {0.5f, 0.0f}, {0, 534}, {400, 76}, kGreen, &ui, "Nextbuttonclicked");
  // Just over the card: the payout just made may not have reached the disk.
  buildSaveNotice(w, card, {0.5f, 0.0f}, {0.0f, -36.0f}, 760.0f);
  root->setActive(false);
  ui.Levelcompleteset = root;

  // Has no card and an alpha of 1, so it hides the ride completely where the other backdrops dim
  // it.
  GameObject& loading = cover(w, canvas, "Loadingset", {0.02f, 0.03f, 0.06f, 1.0f});
  label(w, loading, "Loading text", "LOADING...", {0.5f, 0.5f}, {0, 0}, {600, 80}, 48, true);
  loading.setActive(false);
  ui.Loadingset = &loading;
}

void buildHelp(engine::World& w, UIcontrol& ui, GameObject& canvas) {
  // At the left edge: the road ahead, the bike and the traffic stay in view while it shows.
  // Under the left read-outs and above the steering: small enough to leave the road clear.
  GameObject& help = panel(w, canvas, "helpObj", {0.0f, 0.0f}, {20, 304}, {300, 210}, kCard);
  label(w, help, "Help title", "HOW TO RIDE", {0.5f, 0.0f}, {0, 10}, {280, 36}, 28, true).setColour(kAccent);
  auto& text = label(w, help, "Help text",
                     "GO speeds up, BRAKE slows down.\nSteer: arrows, tilt or keys.\n"
                     "BOOST burns the charge you collect.",
                     {0.5f, 0.0f}, {0, 52}, {284, 96}, 14, false)
                   .gameObject()
                   .addComponent<engine::DeviceText>();
  using A = KeyBindings::Action;
  // The bindings are read once, while the help is built; a key changed later does not alter this
  // text.
  const KeyBindings keys = KeyBindings::load(w.prefs());
  // The label's own wording names the on-screen controls, and these two replace it for keys and
  // for a pad. Each is written as three lines because they share one box, which ends at 52 + 96 =
  // 148, only 12 above the button.
  text.keyboard = keys.primary(A::Throttle) + " speeds up, " + keys.primary(A::Brake) + " slows down.\n" +
                  keys.primary(A::SteerLeft) + " / " + keys.primary(A::SteerRight) +
                  " steer (tilt or arrows).\n" + keys.primary(A::Boost) + " boosts, " +
                  keys.primary(A::Pause) + " or ESCAPE pauses.";
  text.pad = "Right trigger speeds up, left slows down.\nThe stick steers.\nB boosts, BACK pauses.";
  button(w, help, "Help button", "GOT IT", {0.5f, 1.0f}, {0, -10}, {160, 40}, kGreen, &ui, "HideHelp");
  help.addComponent<Disableit>().Timedelay = 12.0f;  // read once, then the road is clear again
  help.setActive(false);
  ui.helpObj = &help;
}

// A pre-ride offer; its handler hides it when the scene has been built.
template <class Handler>
GameObject& preridePopup(engine::World& w, GameObject& canvas, const std::string& name, const std::string& heading,
                         const std::string& text) {
  GameObject& popup = cover(w, canvas, name, kDim);
  GameObject& card = panel(w, popup, name + " card", {0.5f, 0.5f}, {0, 0}, {600, 340}, kCard);
  title(w, card, name + " title", heading, 24);
  label(w, card, name + " text", text, {0.5f, 0.0f}, {0, 110}, {560, 60}, 26, false);
  // Must exist before the buttons, which take it as their target. Any Handler used here needs
  // operations called WatchVideo and ClosePopUp; they are given as strings, so the compiler does
  // not check them.
  auto& handler = popup.addComponent<Handler>();
  button(w, card, name + " video", "WATCH VIDEO", {0.5f, 0.0f}, {-140, 230}, {250, 76}, kGreen, &handler,
         "WatchVideo");
  button(w, card, name + " close", "NO THANKS", {0.5f, 0.0f}, {140, 230}, {250, 76}, kPanel, &handler,
         "ClosePopUp");
  return popup;
}

}  // namespace

// The calls also set the order of the children on the canvas: help first, results and loading
// after the pause and continue pages, the two offers last.
void buildRidePages(engine::World& w, UIcontrol& ui, GameObject& canvas, PopupManager& popups) {
  buildHelp(w, ui, canvas);
  buildPause(w, ui, canvas);
  buildContinueOffer(w, ui, canvas);
  buildResults(w, ui, canvas);
  popups.boosterPopup =
      &preridePopup<BoosterPopUpHandler>(w, canvas, "Booster popup", "FREE BOOST", "A booster for this ride");
  popups.doubleCoinsPopup = &preridePopup<DoubleCoinsHandler>(w, canvas, "Double coins popup", "DOUBLE COINS",
                                                             "Double coins for this ride");
}

}  // namespace content
