/*
 * Builds the ride's heads-up display under the UIcontrol's canvas and stores the pieces in its
 * fields, so that it can reach them without looking up names. The hud helpers make plain panels,
 * buttons and read-outs, and the build functions place them in rows and corners. Buttons call
 * operations by name on the UIcontrol or the camera. Pieces tied to a moment, such as the clock,
 * banner, countdown and cracks, start inactive. buildRideHud() sets up the canvas, missions and
 * audio first, then the display, then the ride's pages.
 */
#include "content/RideHud.h"

#include <algorithm>
#include <array>

#include "content/AdPages.h"
#include "content/Missions.h"
#include "menus/AnimationEnd.h"
#include "menus/Disableit.h"
#include "menus/KeyBindings.h"
#include "monetisation/AdManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DeviceText.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"
#include "raceflow/DesktopControls.h"
#include "raceflow/UIcontrol.h"
#include "ride/Camfollow.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {
// Read-outs start at 20 and are 92 tall, so they end at 112 and this row leaves a gap of 12.
constexpr float kSecondRow = 124.0f;  // under the read-outs
// The clock and the race bar end at 124 + 76 = 200, and the taller overtake box at 216, so this
// row clears them all.
constexpr float kThirdRow = 228.0f;   // under the clock or the race bar
}  // namespace

namespace hud {

GameObject& panel(engine::World& w, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                  Vec2 size, Vec4 colour) {
  GameObject& o = element(w, parent, name, anchor, position, size);
  o.addComponent<engine::Image>().setColour(colour);
  return o;
}

// Fills its parent by stretching, so it takes no anchor, position or size and follows the parent's
// shape.
GameObject& cover(engine::World& w, GameObject& parent, const std::string& name, Vec4 colour) {
  GameObject& o = w.createObject(name, &parent.transform());
  engine::UiElement::of(o).stretch();
  o.addComponent<engine::Image>().setColour(colour);
  return o;
}

// Binds the click only when both a target and an operation are given; a caller may pass null and
// an empty name and bind another event itself, as the horn does.
GameObject& button(engine::World& w, GameObject& parent, const std::string& name, const std::string& text,
                   Vec2 anchor, Vec2 position, Vec2 size, Vec4 colour, engine::Component* target,
                   const std::string& operation, float fontSize) {
  GameObject& b = panel(w, parent, name, anchor, position, size, colour);
  auto& control = b.addComponent<engine::Button>();
  if (target && !operation.empty()) control.bind(engine::Button::Event::Click, *target, operation);
  // A size of zero or less asks for one chosen by height: a button 92 tall gets 30, one 58 tall
  // gets 24.
  if (fontSize <= 0.0f) fontSize = size.y >= 80 ? 30.0f : 24.0f;
  label(w, b, name + " label", text, {0.5f, 0.5f}, {0, 0}, size, fontSize, true);
  return b;
}

// Returns the value text, not the box, because the value is what the caller has to rewrite during
// the ride. The caption keeps its own colour.
engine::Text& readout(engine::World& w, GameObject& parent, const std::string& name, const std::string& caption,
                      Vec2 anchor, Vec2 position, Vec4 valueColour) {
  GameObject& box = panel(w, parent, name, anchor, position, {190, 92}, kPanel);
  label(w, box, name + " caption", caption, {0.5f, 0.0f}, {0, 8}, {180, 24}, 17, false).setColour(kAccent);
  engine::Text& value = label(w, box, name + " value", "0", {0.5f, 0.0f}, {0, 36}, {180, 48}, 38, true);
  value.setColour(valueColour);
  return value;
}

}  // namespace hud

namespace {

using namespace hud;

// A button held down for as long as the finger stays on it.
GameObject& pedal(engine::World& w, GameObject& parent, UIcontrol& ui, const std::string& name,
                  const std::string& text, Vec2 anchor, Vec2 at, Vec2 size, const char* down, const char* up,
                  Vec4 colour) {
  GameObject& b = panel(w, parent, name, anchor, at, size, colour);
  auto& control = b.addComponent<engine::Button>();
  // Press and release are bound separately, so the pair of operations brackets the hold; a click
  // binding would report it just once.
  control.bind(engine::Button::Event::Press, ui, down);
  control.bind(engine::Button::Event::Release, ui, up);
  // As big as fits with room at the sides: a bold capital is up to about 0.85 of the font size wide.
  const float fits = 0.9f * size.x / (0.85f * static_cast<float>(std::max<std::size_t>(text.size(), 1)));
  // With the estimate above, "BRAKE" on a 140-wide pedal gets 126 / 4.25, about 29.6, while "GO"
  // on 170 would get 90 and is capped at 44. Counting at least one character avoids dividing by
  // zero for an empty text.
  label(w, b, name + " label", text, {0.5f, 0.5f}, {0, 0}, size, std::min(44.0f, fits), true);
  return b;
}

// Distance and coins go to the left, speed and the camera button to the right. The left boxes
// start at 120 and 326, which is one box width of 190 plus a gap of 16.
void buildReadouts(engine::World& w, UIcontrol& ui, GameObject& canvas, Camfollow& camera) {
  ui.Ingamedistancetravelled = &readout(w, canvas, "Distance", "DISTANCE", {0.0f, 0.0f}, {120, 20});
  ui.Ingamecollectedcoins = &readout(w, canvas, "Coins", "COINS", {0.0f, 0.0f}, {326, 20}, kGold);
  ui.Bikespeedtext = &readout(w, canvas, "Speed", "SPEED", {1.0f, 0.0f}, {-20, 20});
  // Heavy vehicles passed, shown in overtake missions only.
  ui.overTakeUpdateTxt = &readout(w, canvas, "Overtakes", "HEAVY PASSED", {0.0f, 0.0f}, {120, kSecondRow}, kGold);

  // Sits left of the speed box: 20 of margin, 190 of box and 16 of gap make 226. Its click goes to
  // the camera, not to the UIcontrol.
  GameObject& camButton = button(w, canvas, "Camera button", "VIEW", {1.0f, 0.0f}, {-226, 20}, {120, 92}, kPanel,
                                 &camera, "Checkcamveiew");
  // Its width of 326 spans the speed box, the gap and the camera button above it: 190 + 16 + 120.
  GameObject& hint = panel(w, canvas, "Camera hint", {1.0f, 0.0f}, {-20, kSecondRow}, {326, 40}, kPanel);
  label(w, hint, "Camera hint text", "Change the view here", {0.5f, 0.5f}, {0, 0}, {250, 40}, 18, false);
  hint.setActive(false);
  ui.Camerahelpobj = &hint;
  (void)camButton;

}

// The mission's clock, objective banner and its toggle, and the race's progress bar.
void buildObjective(engine::World& w, UIcontrol& ui, GameObject& canvas) {
  // The top band holds the read-outs; the mission's clock or the race's bar sit on the row
  // under it, the objective banner under that: on a 4:3 screen the band is full.
  GameObject& timer = panel(w, canvas, "Missiontimerobj", {0.5f, 0.0f}, {0, kSecondRow}, {170, 76}, kPanel);
  label(w, timer, "Timer caption", "TIME", {0.5f, 0.0f}, {0, 6}, {160, 20}, 16, false).setColour(kAccent);
  // Starts empty, and the panel around it is hidden until the UIcontrol turns it on through
  // Missiontimerobj.
  ui.Missiontimershowtext = &label(w, timer, "Missiontimershowtext", "", {0.5f, 0.0f}, {0, 28}, {160, 44}, 36, true);
  timer.setActive(false);
  ui.Missiontimerobj = &timer;

  // Stands beside the clock: it ends 10 units left of the clock's edge at -85, and the extra 9
  // centres its 58 units on the clock's 76.
  GameObject& toggle = button(w, canvas, "missionToggleButton", "v", {0.5f, 0.0f}, {-124, kSecondRow + 9}, {58, 58}, kPanel, &ui,
                              "MissionObjToggle");
  toggle.setActive(false);
  ui.missionToggleButton = &toggle;

  GameObject& banner = panel(w, canvas, "Missionobj", {0.5f, 0.0f}, {0, kThirdRow}, {540, 60}, {0.9f, 0.48f, 0.08f, 0.9f});
  ui.MissionText = &label(w, banner, "MissionText", "", {0.5f, 0.5f}, {0, 0}, {520, 56}, 28, true);
  // Pops in, holds the objective for a few seconds, and hands over to AnimationEnd.
  engine::AnimationClip pop("Missionbanner");
  // Grows from 0.3 to full size in the first 0.25 seconds, then repeats the full scale at 3.5 so
  // that the clip holds there before its end event fires.
  pop.track(engine::AnimProperty::Scale, {{0.0f, {0.3f, 0.3f, 1.0f}, engine::Ease::QuadOut},
                                          {0.25f, {1.0f, 1.0f, 1.0f}}, {3.5f, {1.0f, 1.0f, 1.0f}}})
      .endEvent("AnimEnd");
  banner.addComponent<engine::Animator>().addState("Show", std::move(pop));
  banner.addComponent<AnimationEnd>();
  banner.setActive(false);
  ui.Missionobj = &banner;

  // 290 units of bar from the start to the checkpoint; the icons' x is the distance ridden. At
  // the left under the read-outs: the middle of the picture is where the rival rides ahead.
  GameObject& race = panel(w, canvas, "Multiplayerset", {0.0f, 0.0f}, {120, kSecondRow}, {360, 76}, kPanel);
  // The icons and the finish mark are children of this track, so their x is measured along it and
  // moving the race panel moves them together.
  GameObject& track = panel(w, race, "Race track", {0.5f, 0.5f}, {-10, 0}, {290, 8}, {1.0f, 1.0f, 1.0f, 0.5f});
  panel(w, track, "Race finish", {1.0f, 0.5f}, {0, 0}, {8, 44}, kGold);
  // The icons are 26 tall and sit 18 above and below the track's middle, so they stay 10 apart and
  // can pass each other without overlapping.
  auto icon = [&](const char* name, const char* text, float y, Vec4 colour) -> GameObject& {
    GameObject& o = panel(w, track, name, {0.0f, 0.5f}, {0, y}, {46, 26}, colour);
    label(w, o, std::string(name) + " label", text, {0.5f, 0.5f}, {0, 0}, {46, 26}, 15, true);
    return o;
  };
  ui.Playericon = &icon("Playericon", "YOU", -18, kGreen);
  ui.AIplayericon = &icon("AIplayericon", "CPU", 18, kRed);
  race.setActive(false);
  ui.Multiplayerset = &race;
}

// Score pop-ups, praise words and the start countdown, all of which hide themselves.
void buildCallouts(engine::World& w, UIcontrol& ui, GameObject& canvas) {
  // Three texts, each 90 wide, stand side by side at x = -90, 0 and 90, so several scores can show
  // at once. They begin at 228 + 150 = 378, just under the praise line, which ends at 370.
  for (int i = 0; i < 3; ++i) {
    engine::Text& t = label(w, canvas, "Scoretext " + std::to_string(i + 1), "", {0.5f, 0.0f},
                            {-90.0f + 90.0f * i, kThirdRow + 150.0f}, {90, 50}, 40, true);
    t.setColour(kGold);
    t.gameObject().addComponent<Disableit>().Timedelay = 1.0f;
    t.gameObject().setActive(false);
    ui.Scoretexts.emplace_back(&t);
  }
  // Under the banner row, clear of the read-outs and the help at the left edge.
  GameObject& praise = element(w, canvas, "Experttextobj", {0.5f, 0.0f}, {0, kThirdRow + 78}, {560, 64});
  ui.Experttext = &label(w, praise, "Experttext", "", {0.5f, 0.5f}, {0, 0}, {560, 64}, 44, true);
  ui.Experttext->setColour(kAccent);
  praise.addComponent<Disableit>().Timedelay = 1.2f;
  praise.setActive(false);
  ui.Experttextobj = &praise;

  GameObject& countdown = element(w, canvas, "Countdownset", {0.5f, 0.5f}, {0, -40}, {240, 240});
  auto& badge = countdown.addComponent<engine::Image>();
  badge.setColour({0.05f, 0.07f, 0.12f, 0.7f});
  ui.Countdownimg = &badge;
  // The order matters: made[] follows it, and the four fields below are filled from it by index.
  const std::array<std::pair<const char*, const char*>, 4> pictures{
      {{"Count3", "3"}, {"Count2", "2"}, {"Count1", "1"}, {"Countgo", "GO!"}}};
  std::array<GameObject*, 4> made{};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // "GO!" has three characters in the same 240-unit box as the single digits, hence 96 instead
    // of 150.
    engine::Text& t = label(w, countdown, pictures[i].first, pictures[i].second, {0.5f, 0.5f}, {0, 0}, {240, 240},
                            i == 3 ? 96.0f : 150.0f, true);
    t.setColour(i == 3 ? Vec4{0.35f, 0.95f, 0.45f, 1.0f} : kWhite);
    // The pictures are hidden one by one as well as through their parent, so turning on the
    // countdown set alone shows the badge without a number.
    t.gameObject().setActive(false);
    made[i] = &t.gameObject();
  }
  ui.Count3 = made[0];
  ui.Count2 = made[1];
  ui.Count1 = made[2];
  ui.Countgo = made[3];
  // Shown with the 3 and hidden a second after the GO.
  countdown.addComponent<Disableit>().Timedelay = 4.0f;
  countdown.setActive(false);
  ui.Countdownset = &countdown;

  ui.Introtext = &label(w, canvas, "Introtext", "", {0.5f, 0.5f}, {0, 120}, {800, 60}, 34, true);
  ui.Introtext->gameObject().setActive(false);
}

// The thumbs' controls: throttle, brake and booster on the right, steering on the left.
void buildControls(engine::World& w, UIcontrol& ui, GameObject& canvas) {
  // The given size is just a starting value, because stretch() then fits the group to the canvas.
  // The corner anchors of the pedals therefore follow the real screen shape.
  GameObject& controls = element(w, canvas, "Ingamecontrols", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  engine::UiElement::of(controls).stretch();
  ui.Ingamecontrols = &controls;
  // Throttle, brake and booster all call "Disablebooster" on release, while the steering arrows
  // call "Idlenow". Keep the down and up names paired when adding a pedal.
  pedal(w, controls, ui, "Throttle", "GO", {1.0f, 1.0f}, {-40, -40}, {170, 170}, "Accelnow", "Disablebooster",
        {0.16f, 0.62f, 0.30f, 0.78f});
  // Lies 20 units left of the throttle, whose far edge is 40 + 170 = 210 from the right; the
  // booster keeps the same gap above it.
  pedal(w, controls, ui, "Brake", "BRAKE", {1.0f, 1.0f}, {-230, -40}, {140, 100}, "Deaccel", "Disablebooster",
        {0.75f, 0.18f, 0.16f, 0.78f});
  GameObject& booster = pedal(w, controls, ui, "Booster", "BOOST", {1.0f, 1.0f}, {-40, -230}, {170, 84},
                              "BoosterClicked", "Disablebooster", {0.15f, 0.45f, 0.85f, 0.78f});
  // The charge shows on the button that burns it, clear of the road and the steering.
  GameObject& bar = panel(w, booster, "Booster bar", {0.5f, 1.0f}, {0, -6}, {150, 12}, kPanel);
  // The fill is 2 units smaller than the bar on each side, which leaves a rim. panel() has just
  // added the Image, so the lookup finds it.
  auto* fill = panel(w, bar, "Booster fill", {0.5f, 0.5f}, {0, 0}, {146, 8}, {0.55f, 0.9f, 1.0f, 1.0f})
                   .getComponent<engine::Image>();
  fill->setFillMethod(engine::Image::FillMethod::Horizontal);
  // Starts empty; the UIcontrol gets the Image itself so that it can set the amount.
  fill->setFillAmount(0.0f);
  ui.Boosterfillimg = fill;
  // Passes no click target, because the horn should answer when the finger lands rather than when
  // it lifts; the press is bound on the next line.
  GameObject& horn = button(w, controls, "Horn", "HORN", {1.0f, 1.0f}, {-230, -160}, {140, 60}, kPanel, nullptr, "");
  horn.getComponent<engine::Button>()->bind(engine::Button::Event::Press, ui, "BlowHorn");

  // Two arrows of 150 in a width of 330 leave 30 between them.
  GameObject& arrows = element(w, controls, "Arrowkeycontrols", {0.0f, 1.0f}, {40, -40}, {330, 150});
  pedal(w, arrows, ui, "Left", "<", {0.0f, 0.5f}, {0, 0}, {150, 150}, "Leftmove", "Idlenow", kPanel);
  pedal(w, arrows, ui, "Right", ">", {1.0f, 0.5f}, {0, 0}, {150, 150}, "Rightmove", "Idlenow", kPanel);
  ui.Arrowkeycontrols = &arrows;
  // Takes the same corner as the arrows, so the two would overlap if both were active; the
  // UIcontrol holds each in its own field.
  GameObject& tilt = panel(w, controls, "Tiltcontrols", {0.0f, 1.0f}, {40, -40}, {300, 56}, kPanel);
  auto& hint = label(w, tilt, "Tilt hint", "TILT TO STEER", {0.5f, 0.5f}, {0, 0}, {290, 56}, 22, true)
                   .gameObject()
                   .addComponent<engine::DeviceText>();
  // The bindings are read once, while the display is built, so the keyboard hint shows the keys as
  // they were saved at that time.
  const KeyBindings keys = KeyBindings::load(w.prefs());
  hint.touch = "TILT TO STEER";
  hint.keyboard = keys.primary(KeyBindings::Action::SteerLeft) + " / " +
                  keys.primary(KeyBindings::Action::SteerRight) + " TO STEER";
  hint.pad = "STICK TO STEER";
  ui.Tiltcontrols = &tilt;
  // Hides the whole group with one switch; the pedals and arrows inside keep their own active
  // state.
  controls.setActive(false);
  // Goes on the canvas and not on the group just hidden, so it does not depend on the touch
  // controls being shown.
  canvas.addComponent<DesktopControls>();
}

// A white frame of cracks over the screen after a crash.
void buildGlass(engine::World& w, UIcontrol& ui, GameObject& canvas) {
  GameObject& glass = cover(w, canvas, "Glasseffectimage", {0.85f, 0.92f, 1.0f, 0.18f});
  const Vec2 impact{170.0f, -60.0f};
  const std::array<float, 9> angles{8.0f, 35.0f, 70.0f, 110.0f, 150.0f, 190.0f, 230.0f, 280.0f, 325.0f};
  // The lengths cycle through 260, 350 and 440 while the angles are unevenly spaced, which keeps
  // the pattern irregular. Crack 4, for example, is 350 long at 150 degrees.
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const float length = 260.0f + 90.0f * static_cast<float>(i % 3);
    GameObject& crack = element(w, glass, "Crack " + std::to_string(i), {0.5f, 0.5f}, impact, {length, 4});
    // Moves the pivot to the middle of the left end, so the crack turns about the impact point and
    // runs outwards from it; a centred pivot would make it cross the point instead.
    engine::UiElement::of(crack).setPivot({0.0f, 0.5f});
    crack.addComponent<engine::Image>().setColour({1.0f, 1.0f, 1.0f, 0.75f});
    crack.transform().setLocalEulerAngles({0.0f, 0.0f, angles[i]});
  }
  panel(w, glass, "Impact", {0.5f, 0.5f}, impact, {34, 34}, {1.0f, 1.0f, 1.0f, 0.8f});
  glass.setActive(false);
  ui.Glasseffectimage = &glass;
}

}  // namespace

// Expects a UIcontrol whose object has no canvas yet, since it adds one there. The camera receives
// the view button's clicks, and the pop-up manager is passed on to the ride's pages.
void buildRideHud(engine::World& w, UIcontrol& ui, Camfollow& camera, PopupManager& popups) {
  GameObject& canvas = ui.gameObject();
  canvas.addComponent<engine::Canvas>();
  // Replaces whatever the list held with the full mission table, in table order.
  ui.Allmissions.assign(missions().begin(), missions().end());

  auto& music = canvas.addComponent<engine::AudioSource>();
  // Not spatial, so the music does not depend on where the camera is; the horn source below is set
  // the same way.
  music.setSpatial(false);
  music.setGroup(engine::Audio::Group::Music);
  ui.Playbgaudiosource = &music;
  // Code that picks a clip by index relies on this order: the ride's music is 0 and the menu's is
  // 1.
  ui.Allclips = {engine::AudioClip::load("ride_music"), engine::AudioClip::load("menu_music")};
  auto& horn = canvas.addComponent<engine::AudioSource>();
  horn.setSpatial(false);
  ui.carHornSrc = &horn;
  ui.carHornClip = engine::AudioClip::load("horn");

  // Runs first, so the glass is created ahead of the other pieces under the same canvas.
  buildGlass(w, ui, canvas);
  buildReadouts(w, ui, canvas, camera);
  buildObjective(w, ui, canvas);
  buildControls(w, ui, canvas);
  buildCallouts(w, ui, canvas);

  ui.debugText = &label(w, canvas, "Debug", "", {0.0f, 1.0f}, {20, 0}, {300, 20}, 12, false,
                        engine::Text::HAlign::Left);
  ui.debugText->setColour({1.0f, 1.0f, 1.0f, 0.35f});
  // The flag is read here once, so changing it later does not show or hide the text of a display
  // already built.
  ui.debugText->gameObject().setActive(UIcontrol::debugHud);  // written always, for testers only

  buildRidePages(w, ui, canvas, popups);
  // The coins the rate and share prompts pay over the results.
  if (AdManager::instance) buildCoinsAddedPopUp(w, canvas);
}

}  // namespace content
