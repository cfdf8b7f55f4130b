/*
 * Runs the ride's screen from the countdown to the results: it shows and hides panels, turns
 * button clicks into static flags on Gamecontrol, follows the mission or race and pays the wallet.
 * onStart lays out the panels and schedules StartMission and CheckForPopup, and the countdown
 * follows from the latter. A finished objective, a decided race, the home button and an expired
 * continue offer all lead to Showresultspage, where the ride's coins are paid. The flags
 * missionFinished_, raceDecided_ and resultsShown_ stop a late or repeated ending from acting
 * twice.
 */
#include "raceflow/UIcontrol.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "menus/Menupage.h"
#include "menus/PlayerSettings.h"
#include "menus/PopupManager.h"
#include "menus/Upgradepage.h"
#include "monetisation/AdManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "ride/Gamecontrol.h"
#include "ride/RideStats.h"
#include "world/AIcontrol.h"
#include "world/AIvehilcecontrol.h"
#include "world/Loopcontrol.h"

namespace {

// Pages reported to the ad scheduler.
constexpr int InGame = static_cast<int>(AdManager::PageType::InGame);
constexpr int LC = static_cast<int>(AdManager::PageType::LC);
constexpr int LF = static_cast<int>(AdManager::PageType::LF);
constexpr int PreLF = static_cast<int>(AdManager::PageType::PreLF);

constexpr float kCountdownStep = 1.0f;     // one picture a second: 3, 2, 1, GO
// Has to match countdown(): one step of waiting and four pictures of one step each make 5 s, so
// the bike's delayed call falls due as the controls appear. Change both together.
constexpr float kStartAfterCountdown = 5.0f;
constexpr float kOfferSeconds = 5.0f;      // the continue offer's countdown
constexpr float kRaceBarLength = 290.0f;   // canvas units of the race progress bar
constexpr int kVideoReward = 1000;          // the results page's video

// A reference that is not set is skipped, so callers need not test each panel, and a scene may
// leave some of them out.
void show(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->setText(std::move(value));
}

// A read-out's value text sits in its own box: shows or hides the box.
void showReadout(const engine::Ref<engine::Text>& value, bool active) {
  if (!value) return;
  // A text without a parent has no box, so the text object itself is switched instead.
  engine::Transform* box = value->transform().parent();
  (box ? box->gameObject() : value->gameObject()).setActive(active);
}

}  // namespace

const engine::Operations& UIcontrol::operations() const {
  // Built once, on the first call, and shared from then on. The strings given to invoke,
  // invokeRepeating and cancelInvoke on this class appear here too, and DesktopControls looks for
  // buttons by names such as "Accelnow", so a renamed entry has to be changed in those places as
  // well.
  static const engine::Operations ops{
      engine::op("Leftmove", &UIcontrol::Leftmove),
      engine::op("Rightmove", &UIcontrol::Rightmove),
      engine::op("Idlenow", &UIcontrol::Idlenow),
      engine::op("Accelnow", &UIcontrol::Accelnow),
      engine::op("Deaccel", &UIcontrol::Deaccel),
      engine::op("BoosterClicked", &UIcontrol::BoosterClicked),
      engine::op("Disablebooster", &UIcontrol::Disablebooster),
      engine::op("BlowHorn", &UIcontrol::BlowHorn),
      engine::op("Showarrowcontrol", &UIcontrol::Showarrowcontrol),
      engine::op("ShowTitlcontrol", &UIcontrol::ShowTitlcontrol),
      engine::op("HideHelp", &UIcontrol::HideHelp),
      engine::op("Showpauseset", &UIcontrol::Showpauseset),
      engine::op("Hidepauseset", &UIcontrol::Hidepauseset),
      engine::op("Homeclicked", &UIcontrol::Homeclicked),
      engine::op("Showmoregamesfunc", &UIcontrol::Showmoregamesfunc),
      engine::op("watchvideobuttonclicked", &UIcontrol::watchvideobuttonclicked),
      engine::op("watchvideoRewardclicked", &UIcontrol::watchvideoRewardclicked),
      engine::op("Nextbuttonclicked", &UIcontrol::Nextbuttonclicked),
      engine::op("MissionObjToggle", &UIcontrol::MissionObjToggle),
      engine::op("AutoToggleRotate", &UIcontrol::AutoToggleRotate),
      engine::op("CheckForPopup", &UIcontrol::CheckForPopup),
      engine::op("StartCountDown", &UIcontrol::StartCountDown),
      engine::op("StartMission", &UIcontrol::StartMission),
      engine::op("Showmissiontimer", &UIcontrol::Showmissiontimer),
      engine::op("Resumegamenow", &UIcontrol::Resumegamenow),
      engine::op("ShowScoretext", &UIcontrol::ShowScoretext),
      engine::op("Showcollectedcoins", &UIcontrol::Showcollectedcoins),
      engine::op("Showresumepage", &UIcontrol::Showresumepage),
      engine::op("ShowmissionFinished", &UIcontrol::ShowmissionFinished),
      engine::op("ShowmultiplayerLevelfinished", &UIcontrol::ShowmultiplayerLevelfinished),
      engine::op("Showresultspage", &UIcontrol::Showresultspage),
      engine::op("changecuvebool", &UIcontrol::changecuvebool),
  };
  return ops;
}

// ------------------------------------------------------------------ preparing the ride

void UIcontrol::onStart() {
  engine::Prefs& prefs = world().prefs();
  // Written only when missing, so the "false" stored after the help was shown survives into later
  // rides.
  if (!prefs.hasKey(showHelp)) prefs.setString(showHelp, "true");
  if (Gamecontrol::Obj) _playerref = Gamecontrol::Obj;
  if (AIcontrol::Obj) _AIplayerref = AIcontrol::Obj;
  if (Menupage::Nightmode) applyNightLighting();
  if (Menupage::Missionmode) invoke("StartMission", 1.0f);
  playMusic(0, true, 0.25f);
  show(Loadingset, false);
  show(Multiplayerset, false);
  showReadout(overTakeUpdateTxt, false);
  show(Ingamecontrols, false);
  // The two steering sets exclude each other, and each is shown with the button that switches to
  // the other one.
  show(Tiltcontrols, IsTilt);
  show(Arrowcontrolbutton, IsTilt);
  show(Arrowkeycontrols, !IsTilt);
  show(Tiltcontrolbutton, !IsTilt);
  if (!prefs.hasKey("Camhelp") && !Menupage::IsMultiplayer) show(Camerahelpobj, true);
  if (Menupage::IsMultiplayer) {
    show(Multiplayerset, true);
    // The distance is in units of 4 world units, so a draw of 1000 puts the checkpoint 4000 world
    // units ahead. The reward comes in whole hundreds: a draw of 3 gives 300.
    Multiplayertargetdistance = world().random().randInt(800, 2399);
    Multiplayerrewardvalue = 100 * world().random().randInt(2, 5);
    placeAhead("MultiplayerCheckpoint", Multiplayertargetdistance);
    engine::Log::info("Multiplayeridistance :: " + std::to_string(Multiplayertargetdistance));
    show(Missionobj, true);
    setText(MissionText, "REACH CHECK POINT!");
  }
  show(Multiplayertextobj, false);
  show(Unlockallbikebtn, false);
  show(Unlockallchallengesbtn, false);
  runPageActions(InGame, Nooftimesintogame, 0);
  invoke("CheckForPopup", 1.0f);
  // Every ride begins on a straight road.
  if (!allMaterials.empty()) sampleMat = allMaterials.front();
  targetVector = engine::Vec4(0.0f);
  // With false the target is written at once; the eased form would cover only a fraction of the
  // way in this single call.
  ChangeWorldCurve(false);
}

void UIcontrol::placeAhead(const char* templateName, int distanceUnits) {
  const float start = _playerref ? _playerref->transform().position().z : 0.0f;
  // Measured from where the bike stands now, so 100 units put the marker 400 world units further
  // along z. Without a bike the distance counts from z = 0.
  const engine::Vec3 at{0.0f, 0.0f, start + 4.0f * static_cast<float>(distanceUnits)};
  if (engine::GameObject* marker = world().instantiate(templateName, at)) marker->setActive(true);
}

void UIcontrol::playMusic(std::size_t entry, bool loop, float volume) {
  // With no source, an entry past the end or an empty clip, the call returns before stop(), so
  // whatever is playing goes on.
  if (!Playbgaudiosource || entry >= Allclips.size() || !Allclips[entry]) return;
  Playbgaudiosource->stop();
  Playbgaudiosource->setClip(Allclips[entry]);
  Playbgaudiosource->setLoop(loop);
  Playbgaudiosource->setVolume(volume);
  Playbgaudiosource->play();
}

void UIcontrol::CheckForPopup() {
  // A showing pre-ride pop-up starts the countdown itself when it closes.
  if (PopupManager::_instance && PopupManager::_instance->isShowingPopup) return;
  engine::Log::diagnosticError("is popup showing : False");
  StartCountDown();
}

void UIcontrol::StartCountDown() {
  // The pictures and the bike's start are two separate timers begun at the same moment; they stay
  // in step only through the constants, as neither waits for the other.
  startRoutine(countdown());
  if (_playerref) _playerref->invoke("Startnow", kStartAfterCountdown);
}

void UIcontrol::showCountPicture(const engine::Ref<engine::GameObject>& picture) {
  // Goes through all four pictures, so showing one also hides the one before it.
  for (const auto* p : {&Count3, &Count2, &Count1, &Countgo}) show(*p, *p == picture);
}

// Also run by Resumegamenow after an accepted continue offer. Counted from the start, 3 shows at 1
// s, 2 at 2 s, 1 at 3 s and GO at 4 s, and the controls come on at 5 s. A second run in the same
// ride finds the help flag already "false" and does not open the help again.
engine::Routine UIcontrol::countdown() {
  co_await engine::wait(kCountdownStep);
  show(Countdownset, true);
  for (const auto* picture : {&Count3, &Count2, &Count1, &Countgo}) {
    showCountPicture(*picture);
    co_await engine::wait(kCountdownStep);
  }
  show(Ingamecontrols, true);
  // The first ride's help: once shown it is done with, dismissed or not, so no later ride
  // opens on it; it puts itself away after a while rather than cover the road.
  if (world().prefs().getString(showHelp) == "true") {
    show(helpObj, true);
    world().prefs().setString(showHelp, "false");
  }
}

// ------------------------------------------------------------------ missions

void UIcontrol::StartMission() {
  // Missionnumber counts from zero. The test for a negative value comes first because the cast
  // would turn it into a huge index. A bad number leaves before the timer is started, so such a
  // ride has no time limit.
  if (Missionnumber < 0 || static_cast<std::size_t>(Missionnumber) >= Allmissions.size()) {
    engine::Log::error("StartMission: no mission " + std::to_string(Missionnumber));
    return;
  }
  const Missiondata& m = Allmissions[static_cast<std::size_t>(Missionnumber)];
  Missiontimervalue = m.Missiontime;
  switch (m.Currentmissintype) {
    case Missiondata::Coins:
      Coinstarget = m.Cointargetvalue;
      setText(MissionText, "COLLECT " + std::to_string(Coinstarget) + " CASH");
      break;
    case Missiondata::Distance:
      Distancetarget = static_cast<float>(m.Distancevalue);
      setText(MissionText, "TRAVEL " + std::to_string(m.Distancevalue) + " DISTANCE");
      break;
    case Missiondata::Overtake:
      Overtakevehicletarget = m.Overtakevalue;
      setText(MissionText, "OVERTAKE " + std::to_string(Overtakevehicletarget) + " HEAVY VEHICLES");
      setText(overTakeUpdateTxt, std::to_string(OvertakeHeavyvehilcecount));
      showReadout(overTakeUpdateTxt, true);
      break;
    case Missiondata::Checkpoint:
      placeAhead("Checkpoint", m.Checkpointdistance);
      setText(MissionText, "REACH CHECK POINT ");
      break;
    case Missiondata::Stunts:
      Stuntstarget = m.Noofstunts;
      setText(MissionText, "PERFORM " + std::to_string(Stuntstarget) + " STUNTS ");
      break;
  }
  // Showresultspage reads this to decide which overtaking count to show.
  Missiontype = static_cast<int>(m.Currentmissintype);
  show(Missionobj, true);
  show(Missiontimerobj, true);
  show(missionToggleButton, true);
  // The first second is taken off 6 s from here. StartMission itself runs 1 s into the ride, so
  // that is at 7 s; without a pop-up the bike's Startnow is due at about 6 s.
  invokeRepeating("Showmissiontimer", 6.0f, 1.0f);
}

// Takes one second off per call and so relies on being repeated every second. From 90 the first
// call leaves 89, which gives Min 1 and Sec 29 and shows "1:29"; 65 shows "1:05" through the
// padding.
void UIcontrol::Showmissiontimer() {
  Missiontimervalue -= 1.0f;
  if (Missiontimervalue > 0.0f) {
    Min = std::floor(Missiontimervalue / 60.0f);
    Sec = std::floor(Missiontimervalue - Min * 60.0f);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(Min), static_cast<int>(Sec));
    setText(Missiontimershowtext, text);
    return;
  }
  // The text keeps the last second shown.
  cancelInvoke("Showmissiontimer");
  if (_playerref) _playerref->Stopgamenow();
  Showresumepage();
  // Tells Resumegamenow that the time ran out, so that an accepted offer grants new time and
  // starts the repeating call again.
  Timerstopped = true;
}

void UIcontrol::MissionObjToggle() {
  toggleIndex = !toggleIndex;
  engine::Log::info(std::string("toggle index; : ") + (toggleIndex ? "True" : "False"));
  if (missionToggleButton) missionToggleButton->transform().setLocalEulerAngles({0.0f, 0.0f, toggleIndex ? 180.0f : 0.0f});
  show(Missionobj, toggleIndex);
}

// Resets only the turn about z and keeps the other two angles. toggleIndex and the mission text
// stay as they are.
void UIcontrol::AutoToggleRotate() {
  if (!missionToggleButton) return;
  engine::Vec3 angles = missionToggleButton->transform().localEulerAngles();
  angles.z = 0.0f;
  missionToggleButton->transform().setLocalEulerAngles(angles);
}

// ------------------------------------------------------------------ what the bike reports

void UIcontrol::ShowScoretext(int score) {
  // The texts serve as a pool: the first hidden one is filled and shown. While all of them are
  // showing, a further score is not displayed.
  for (const auto& text : Scoretexts) {
    if (!text || text->gameObject().activeSelf()) continue;
    text->setText("+" + std::to_string(score));
    text->gameObject().setActive(true);
    break;
  }
  // The list is tested for being empty because a random pick needs at least one entry.
  if (score >= 7 && !Exclamatorytexts.empty()) {
    setText(Experttext, world().random().pick(Exclamatorytexts));
    show(Experttextobj, true);
  }
}

void UIcontrol::Showcollectedcoins() { setText(Ingamecollectedcoins, std::to_string(Gamecontrol::Collectedcoins)); }

void UIcontrol::ShowmissionFinished() {
  // Once per ride, and never after the results: a late objective would unlock the next
  // mission and add a reward that no results page pays any more.
  if (missionFinished_ || resultsShown_) return;
  missionFinished_ = true;
  cancelInvoke("Showmissiontimer");
  setText(MissionText, "MISSION COMPLETED!");
  show(Missionobj, true);
  show(Missiontimerobj, false);
  if (_playerref) _playerref->invoke("Stopgamenow", 3.0f);
  invoke("Showresultspage", 3.0f);
  // Has to be set before the delayed Showresultspage runs, since that chooses between the won and
  // the lost page by it.
  Challengefailed = false;
  const int n = world().prefs().getInt(Upgradepage::Totalchallengesunlocked);
  // Only the newest open mission opens the next and pays its reward: one completed before
  // pays nothing, and nor does a locked one ridden from the command line.
  if (Missionnumber + 1 != n) return;
  // With 3 missions open the newest has number 2, so 2 + 1 matches and 4 is kept for the payout.
  // Number 1 would have returned above.
  missionsOpened_ = n + 1;  // written with the payout, so the next mission never opens unpaid
  // The reward joins the ride's coins instead of going to the wallet here, so a granted
  // double-coins offer doubles it too: 120 collected and a reward of 500 pay 1240. The range is
  // tested again because number -1 with a stored count of 0 passes the comparison above.
  if (Missionnumber >= 0 && static_cast<std::size_t>(Missionnumber) < Allmissions.size())
    Gamecontrol::Collectedcoins += Allmissions[static_cast<std::size_t>(Missionnumber)].Missionrewardvalue;
}

// A race crash has the ride go on by itself 2 s later; once the ride is decided or its results
// show, that would start the bike, traffic and engine again under the results page.
void UIcontrol::holdStill() {
  if (_playerref) _playerref->cancelInvoke("Resumegamenow");
}

void UIcontrol::ShowmultiplayerLevelfinished() {
  // Both riders' passages ask for it; the first decides the race.
  if (raceDecided_ || resultsShown_) return;
  raceDecided_ = true;
  holdStill();
  setText(MissionText, "CHALLENGE COMPLETED!");
  show(Missionobj, true);
  show(Missiontimerobj, false);
  if (_playerref) _playerref->invoke("Stopgamenow", 0.5f);
  invoke("Showresultspage", 0.5f);
  show(Multiplayertextobj, true);
  setText(Multiplayertext, "YOU LOSE!");
  // Challengefailed must already hold the outcome when this method is called; the text, the
  // recorded winner and the reward all follow from it.
  RideStats::raceWinner = Challengefailed ? "computer" : "player";
  if (!Challengefailed) {
    Gamecontrol::Collectedcoins += Multiplayerrewardvalue;
    setText(Multiplayertext, "YOU WON!");
  }
  // Still the wallet before this ride: the reward just added is paid only when Showresultspage
  // runs half a second later.
  setText(Totalcoins, std::to_string(Upgradepage::CheckCash()));
}

void UIcontrol::onAfterFrame() {
  // The distance test also guards the division below against a target of zero.
  if (!Menupage::IsMultiplayer || Multiplayertargetdistance <= 0) return;
  // For a target of 1000 the scale is 0.29, so a rider at 500 stands at x = 145, the middle of the
  // bar. The position is not clamped, so a rider past the target moves on beyond the bar's length.
  const float scale = kRaceBarLength / static_cast<float>(Multiplayertargetdistance);
  auto place = [](const engine::Ref<engine::GameObject>& icon, float x) {
    if (!icon) return;
    engine::UiElement& e = engine::UiElement::of(*icon);
    e.setAnchoredPosition({x, e.anchoredPosition().y});
  };
  place(Playericon, Gamecontrol::Travelleddistance * scale);
  place(AIplayericon, AIcontrol::Travelleddistance * scale);
}

// ------------------------------------------------------------------ results

void UIcontrol::Showresultspage() {
  // One results page and one payout per ride, whichever way it ended: a race decided twice,
  // a mission timer running on under the results, or a won objective after a crash.
  if (resultsShown_) return;
  // Set before anything else, so that any later call, such as a delayed one still pending, returns
  // at the test above.
  resultsShown_ = true;
  cancelInvoke("Showmissiontimer");
  holdStill();
  show(Resumpageset, false);
  // With mission mode off, free rides and races share this branch. It leaves Multiplayertext
  // alone, so a race keeps the verdict that ShowmultiplayerLevelfinished wrote.
  if (!Menupage::Missionmode) {
    ++Nooftimesintogame;
    show(Showcars ? Unlockallbikebtn : Unlockallchallengesbtn, true);
    Showcars = !Showcars;
    runPageActions(LC, Nooftimesintogame, static_cast<int>(std::ceil(Gamecontrol::Travelleddistance)));
  } else if (Challengefailed) {
    RideStats::missionResult = "lost";
    show(Multiplayertextobj, true);
    setText(Multiplayertext, "YOU LOSE!");
    show(Unlockallchallengesbtn, true);
    runPageActions(LF, 1, 0);
  } else {
    RideStats::missionResult = "won";
    ++Nooftimesintogame;
    show(Multiplayertextobj, true);
    setText(Multiplayertext, "YOU WON!");
    show(Unlockallbikebtn, true);
    runPageActions(LC, Nooftimesintogame, static_cast<int>(std::ceil(Gamecontrol::Travelleddistance)));
  }
  // The double-coins offer's reward, in the same single payout.
  if (PopupManager::_instance && PopupManager::_instance->doubleCoinsGranted) Gamecontrol::Collectedcoins *= 2;
  show(Ingamecontrols, false);
  show(helpObj, false);
  show(Levelcompleteset, true);
  setText(Collectedcoins, std::to_string(Gamecontrol::Collectedcoins));
  // Rounded up, so 812.3 shows as 813, the same figure that runPageActions gets as the score.
  setText(Travelleddistance, std::to_string(static_cast<int>(std::ceil(Gamecontrol::Travelleddistance))));
  // An overtaking mission shows the heavy vehicles its target counts; other rides show the general
  // count.
  setText(Overtakecounttext, std::to_string(Missiontype == Missiondata::Overtake ? OvertakeHeavyvehilcecount
                                                                                 : Overtakenvehiclecount));
  // The ride's whole total (coins and any reward) and the mission it opens in one commit: the
  // file always holds either the progress before the ride or the progress after it.
  payIntoWallet(Gamecontrol::Collectedcoins, "the ride", [&] {
    // Empty unless ShowmissionFinished completed the newest open mission, in which case the new
    // count is stored together with the coins.
    if (missionsOpened_) world().prefs().setInt(Upgradepage::Totalchallengesunlocked, *missionsOpened_);
  });
  RideStats::payout = Gamecontrol::Collectedcoins;
  // Read after the payment, so the total shown includes this ride.
  setText(Totalcoins, std::to_string(Upgradepage::CheckCash()));
  playMusic(1, false, 0.5f);
  if (_playerref && _playerref->Bikesound) _playerref->Bikesound->stop();
  muteTraffic();
}

void UIcontrol::Nextbuttonclicked() {
  // These values are static and outlive the scene, so they are cleared here before the menu loads.
  // The coins may be zeroed only once Showresultspage has paid them.
  Gamecontrol::Gamestopnow = false;
  Gamecontrol::Collectedcoins = 0;
  Gamecontrol::Travelleddistance = 0.0f;
  // Called for the clock as much as for the panel: it sets the time scale back to 1 before the
  // menu is loaded.
  Hidepauseset();
  show(Resumpageset, false);
  show(Levelcompleteset, false);
  show(Loadingset, true);
  world().loadScene("Menu");
}

// ------------------------------------------------------------------ buttons

void UIcontrol::Leftmove() {
  Gamecontrol::Leftlean = true;
  Gamecontrol::Steerinput = 0.0f;
}

void UIcontrol::Rightmove() {
  Gamecontrol::Rightlean = true;
  Gamecontrol::Steerinput = 0.0f;
}

// Clears both sides at once, so ending one lean also ends the other if both were set.
void UIcontrol::Idlenow() {
  engine::Log::info("Idle");
  Gamecontrol::Leftlean = false;
  Gamecontrol::Rightlean = false;
}

void UIcontrol::Accelnow() {
  Gamecontrol::Accel = true;
  engine::Log::info("Accel");
}

void UIcontrol::Deaccel() {
  Gamecontrol::Deaccel = true;
  engine::Log::info("deaccel");
}

void UIcontrol::BoosterClicked() { Gamecontrol::Boosterclicked = true; }

// Clears the throttle and the brake as well as the booster. That is why DesktopControls::onFrame
// presses the buttons of keys still held again after any of the three is let go.
void UIcontrol::Disablebooster() {
  engine::Log::info("disable booster");
  Gamecontrol::Accel = false;
  Gamecontrol::Deaccel = false;
  Gamecontrol::Boosterclicked = false;
}

void UIcontrol::BlowHorn() {
  if (carHornSrc && carHornClip) carHornSrc->playOneShot(carHornClip);
  engine::Log::info("car horn play");
}

// Despite its name this turns tilt steering on: it shows the tilt controls, together with the
// button that leads back to the arrows, and stores true.
void UIcontrol::Showarrowcontrol() {
  show(Arrowcontrolbutton, true);
  show(Tiltcontrols, true);
  show(Tiltcontrolbutton, false);
  show(Arrowkeycontrols, false);
  PlayerSettings::setTiltSteering(world(), true);  // remembered, as the settings page's choice is
}

// The counterpart of Showarrowcontrol: it brings the arrow keys back and stores tilt steering as
// off.
void UIcontrol::ShowTitlcontrol() {
  show(Tiltcontrolbutton, true);
  show(Arrowkeycontrols, true);
  show(Arrowcontrolbutton, false);
  show(Tiltcontrols, false);
  PlayerSettings::setTiltSteering(world(), false);
}

void UIcontrol::HideHelp() {
  show(helpObj, false);
  world().prefs().setString(showHelp, "false");
}

void UIcontrol::Showpauseset() {
  show(helpObj, false);  // never behind a page
  show(Pauseset, true);
  world().clock().setTimeScale(0.0f);
}

void UIcontrol::Hidepauseset() {
  show(Pauseset, false);
  // Sets 1 whatever the scale was before the pause. Any way out of the pause menu has to pass
  // through here, or the clock stays at zero.
  world().clock().setTimeScale(1.0f);
}

void UIcontrol::Homeclicked() {
  if (_playerref) _playerref->Stopgamenow();
  // Closes the pause menu and restarts the clock before the results page opens.
  Hidepauseset();
  show(Resumpageset, false);
  Showresultspage();
}

void UIcontrol::Showmoregamesfunc() {
  if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

void UIcontrol::watchvideobuttonclicked() {
  // The answer may come after this object is gone, so the callback holds a Ref and tests it
  // instead of using a bare this. A video not watched to its end changes nothing.
  requestRewardVideo([self = engine::Ref<UIcontrol>(this)](bool watched) {
    if (watched && self) self->Resumegamenow();
  });
}

void UIcontrol::watchvideoRewardclicked() {
  requestRewardVideo([self = engine::Ref<UIcontrol>(this)](bool watched) {
    if (!watched || !self) return;
    // Goes straight to the wallet as a payment of its own, because the ride's coins have already
    // been paid by the time the results show. Gamecontrol::Collectedcoins is left as it is.
    self->payIntoWallet(kVideoReward, "the results video");
    setText(self->Totalcoins, std::to_string(Upgradepage::CheckCash()));
  });
}

// ------------------------------------------------------------------ continue offer

void UIcontrol::Showresumepage() {
  if (resultsShown_) return;  // the ride is over: nothing left to continue
  show(Glasseffectimage, false);
  show(helpObj, false);
  show(Ingamecontrols, true);
  show(Resumpageset, true);
  resettimervalue = kOfferSeconds;
  if (Resumeimage) Resumeimage->setFillAmount(1.0f);
  runPageActions(PreLF, 1, 0);
}

void UIcontrol::onPhysicsStep() {
  // The offer runs down only while the bike is stopped and the panel shows, so accepting it, which
  // hides the panel, also ends the count.
  if (!Gamecontrol::Gamestopnow || !Resumpageset || !Resumpageset->activeSelf()) return;
  resettimervalue -= world().clock().physicsStep();
  // The fill is the share of time left: 2 s of 5 give 0.4.
  if (Resumeimage) Resumeimage->setFillAmount(resettimervalue / kOfferSeconds);
  if (resettimervalue > 0.0f) return;
  show(Resumpageset, false);
  // Must come before Showresultspage, which reads it to pick the lost page in a mission. The coins
  // collected so far are still paid.
  Challengefailed = true;
  Showresultspage();
  resettimervalue = kOfferSeconds;
}

void UIcontrol::Resumegamenow() {
  show(Resumpageset, false);
  // Timed to the end of the countdown started below. holdStill cancels this call by the same name
  // if the ride is decided first.
  if (_playerref) _playerref->invoke("Resumegamenow", kStartAfterCountdown);
  startRoutine(countdown());
  setText(Introtext, " ");
  if (Introtext) Introtext->gameObject().setActive(true);
  // Only a timer that ran out was cancelled and needs starting again; otherwise the repeating call
  // may still be active, and a second one would risk counting twice. The new time is 60 s whatever
  // the mission's own limit, and the first tick shows "0:59".
  if (Timerstopped) {
    Missiontimervalue = 60.0f;
    Timerstopped = false;
    invokeRepeating("Showmissiontimer", 6.0f, 1.0f);
  }
}

// ------------------------------------------------------------------ hooks

void UIcontrol::runPageActions(int page, int level, int score) {
  if (AdManager::instance) AdManager::instance->RunActions(static_cast<AdManager::PageType>(page), level, score);
}

void UIcontrol::requestRewardVideo(std::function<void(bool)> callback) {
  // Without an ad manager the callback is not run, so no ride is resumed and no reward paid.
  if (AdManager::instance) AdManager::instance->ShowRewardVideoWithCallback(std::move(callback));
}

void UIcontrol::payIntoWallet(int coins, const char* what, const std::function<void()>& sameCommit) {
  // Both sides of the one store commit are logged, so a run killed at any moment can be
  // checked against what it paid.
  engine::Log::info("wallet: paying " + std::to_string(coins) + " for " + what);
  world().prefs().atomically([&] {
    // Optional: the results video passes nothing here, while the ride's payout uses it to store
    // the newly opened mission.
    if (sameCommit) sameCommit();
    Upgradepage::Addcash(coins);
  });
  engine::Log::info("wallet: paid " + std::to_string(coins) + " for " + std::string(what) + ", now " +
                    std::to_string(Upgradepage::CheckCash()));
}

void UIcontrol::muteTraffic() {
  if (AIvehilcecontrol::Obj) AIvehilcecontrol::Obj->MuteallvehiclesSound();
}

// ------------------------------------------------------------------ world curve and night

void UIcontrol::ChangeWorldCurve(bool needLerp) {
  // The first material is the reference for the bend. Without it nothing is changed, not even
  // otherMaterials.
  if (allMaterials.empty() || !allMaterials.front()) return;
  // Everything moves from the reference bend, so all materials share one curve.
  const engine::Vec4 current = allMaterials.front()->getVector("_QOffset");
  const float dt = world().clock().deltaTime();
  for (const auto& m : allMaterials) {
    if (!m) continue;
    if (!needLerp) engine::Log::info("change curve ?? no");
    // The step is a share of the remaining gap: at a frame of 0.02 s it is 0.25 * 0.02 = 0.005 of
    // it. The clamp keeps a very long frame from overshooting the target.
    m->setVector("_QOffset", needLerp ? current + (targetVector - current) * engine::clamp01(0.25f * dt)
                                      : targetVector);
  }
  for (const auto& m : otherMaterials) {
    if (!m) continue;
    // Starts from the reference bend too, not from this material's own, but takes a larger share,
    // 0.016 at 0.02 s. While the bend is changing, these materials therefore run slightly ahead of
    // the others.
    m->setVector("_QOffset", needLerp ? current + (targetVector - current) * engine::clamp01(0.8f * dt)
                                      : targetVector);
  }
}

void UIcontrol::changecuvebool() {
  if (Loopcontrol::Obj) Loopcontrol::Obj->changeCurve = false;
}

void UIcontrol::applyNightLighting() {
  // ThemeManager::CheckSkyBox writes the same sky and fog settings, so whichever of the two runs
  // last decides how the ride looks. Without a renderer only the light's colour is changed.
  if (auto* renderer = world().subsystem<engine::Renderer>()) {
    renderer->settings().ambient = Nightcolor;
    renderer->settings().sky = Nightskybox;
    renderer->settings().fog.colour = Nightfogcolor;
  }
  if (Directionlightref) Directionlightref->colour = Directionlightcolor;
}
