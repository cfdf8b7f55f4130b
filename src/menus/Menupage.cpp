#include "menus/Menupage.h"

#include "monetisation/AdManager.h"

#include "menus/Daynightmodeselection.h"
#include "menus/Missionselectionpage.h"
#include "menus/Modeselectionpage.h"
#include "menus/PlayerSettings.h"
#include "menus/Settingspage.h"
#include "menus/Upgradepage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "raceflow/UIcontrol.h"

const engine::Operations& Menupage::operations() const {
  static const engine::Operations ops{
      engine::op("Menupageup", &Menupage::Menupageup),
      engine::op("MenupageDown", &Menupage::MenupageDown),
      engine::op("Closepopup", &Menupage::Closepopup),
      engine::op("Disablenow", &Menupage::Disablenow),
      engine::op("ShowModesNow", &Menupage::ShowModesNow),
      engine::op("ShowSettingsnow", &Menupage::ShowSettingsnow),
      engine::op("ShowUpgradenow", &Menupage::ShowUpgradenow),
      engine::op("ShowChallengespage", &Menupage::ShowChallengespage),
      engine::op("ShowDayNightmodepage", &Menupage::ShowDayNightmodepage),
      engine::op("Showachievements", &Menupage::Showachievements),
      engine::op("Showleaderboard", &Menupage::Showleaderboard),
  };
  return ops;
}

void Menupage::Clearmodeflags() {
  IsFromChallengespage = false;
  IsFromDayNightmodepage = false;
  Missionmode = false;
  IsMultiplayer = false;
}

void Menupage::onCreate() {
  Obj = this;
  Upgradepage::Initializedata();
}

void Menupage::onStart() {
  if (Isstarted) {
    if (Bgimage && Blurimg.texture) Bgimage->setSprite(Blurimg);
    // Back from a ride: reopen the page it was chosen from.
    if (IsFromChallengespage) goTo(Missionselectionpage::Obj.get(), "Missionselectionup");
    if (IsFromDayNightmodepage) goTo(Daynightmodeselection::Obj.get(), "Daynightpopup");
    if (IsMultiplayer) goTo(Upgradepage::Obj.get(), "Upgradeup");
  } else {
    // The run starts with the steering the player chose last (tilt until they choose).
    UIcontrol::IsTilt = PlayerSettings::tiltSteering(world());
    Isstarted = true;
  }
  if (AudiosourceMenu)
    if (auto* music = AudiosourceMenu->getComponent<engine::AudioSource>()) music->play();
  if (Loadingset) Loadingset->setActive(false);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Menu, 1, 0);
  // Play scripts wait for this line before they press anything.
  engine::Log::info("------- Menu ready");
}

void Menupage::Menupageup() { pageUp(); }
void Menupage::MenupageDown() { pageDown(); }
void Menupage::Closepopup() { closePopup(); }
void Menupage::Disablenow() { hidePage(); }

void Menupage::ShowModesNow() {
  if (Bgimage && Blurimg.texture) Bgimage->setSprite(Blurimg);
  goTo(Modeselectionpage::Obj.get(), "Modeselectionup");
}

void Menupage::ShowSettingsnow() {
  // Whichever page the button was on closes, so settings is the one page left showing.
  if (Modeselectionpage* modes = Modeselectionpage::Obj.get(); modes && modes->gameObject().activeSelf())
    modes->ModeselectionDown();
  if (gameObject().activeSelf()) MenupageDown();
  openLater(Settingspage::Obj.get(), "Settingsup", kHandOver);
}

void Menupage::ShowUpgradenow() {
  Clearmodeflags();
  goTo(Upgradepage::Obj.get(), "Upgradeup");
}

void Menupage::ShowChallengespage() {
  Clearmodeflags();
  goTo(Missionselectionpage::Obj.get(), "Missionselectionup");
}

void Menupage::ShowDayNightmodepage() {
  Clearmodeflags();
  goTo(Daynightmodeselection::Obj.get(), "Daynightpopup");
}

// The games service's screens, by way of the ad scheduler as every service call of the menu.
void Menupage::Showachievements() {
  if (AdManager::instance) AdManager::instance->ShowAchievements();
}
void Menupage::Showleaderboard() {
  if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
}

void Menupage::Showfadeobj() {
  if (!Obj || !Obj->Fadeobj) return;
  // Shown anew, so its fade and its self-hiding start over for every hand-over.
  Obj->Fadeobj->setActive(false);
  Obj->Fadeobj->setActive(true);
}
