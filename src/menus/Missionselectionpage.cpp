/*
 * Shows which missions are open and turns a tap on one into the flags and mission number the ride
 * reads. The count of open missions in the store drives the locks, the scroll position and the
 * check on a tap. The page hides itself on creation but stays reachable through Obj, so other
 * pages can open it by operation name.
 */
#include "menus/Missionselectionpage.h"

#include "monetisation/AdManager.h"

#include "menus/Menupage.h"
#include "menus/Modeselectionpage.h"
#include "menus/StoreRequest.h"
#include "menus/Upgradepage.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/ScrollBar.h"
#include "raceflow/UIcontrol.h"

namespace {
// Read afresh at each call, so missions opened since the last showing count at once.
int openMissions() { return engine::World::current().prefs().getInt(Upgradepage::Totalchallengesunlocked); }
}  // namespace

const engine::Operations& Missionselectionpage::operations() const {
  static const engine::Operations ops{
      engine::op("Missionselectionup", &Missionselectionpage::Missionselectionup),
      engine::op("CheckAllLevels", &Missionselectionpage::CheckAllLevels),
      engine::op("Challengeclicked", &Missionselectionpage::Challengeclicked),
      engine::op("ShowUpgradepage", &Missionselectionpage::ShowUpgradepage),
      engine::op("ShowMenunow", &Missionselectionpage::ShowMenunow),
      engine::op("Showmodenow", &Missionselectionpage::Showmodenow),
      engine::op("MissionselectionDown", &Missionselectionpage::MissionselectionDown),
      engine::op("Closepopup", &Missionselectionpage::Closepopup),
      engine::op("Disablenow", &Missionselectionpage::Disablenow),
  };
  return ops;
}

void Missionselectionpage::onCreate() {
  Obj = this;
  hidePage();
}

void Missionselectionpage::Missionselectionup() {
  pageUp();
  CheckAllLevels();
  // The cast keeps the fraction: 6 open missions of 15 give 0.4, where whole-number division would
  // give 0.
  if (_scrollrectref) _scrollrectref->setValue(static_cast<float>(openMissions()) / kMissionCount);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::LvlSelection, UIcontrol::Missionnumber, 0);
}

void Missionselectionpage::CheckAllLevels() {
  const int open = openMissions();
  // Bounded by both counts, since the stored number may exceed the locks placed in the scene.
  for (int i = 0; i < static_cast<int>(Totallocks.size()) && i < open; ++i)
    if (Totallocks[static_cast<std::size_t>(i)]) Totallocks[static_cast<std::size_t>(i)]->setActive(false);
}

void Missionselectionpage::Challengeclicked(int Number) {
  // With 3 missions open, numbers 0 to 2 pass and 3 goes to the store.
  if (Number >= openMissions()) {
    StoreRequest::BuyItem(2, true);
    return;
  }
  // Must come before the flags below, as it would reset two of them.
  Menupage::Clearmodeflags();
  Menupage::Missionmode = true;
  UIcontrol::Missionnumber = Number;
  Menupage::IsFromChallengespage = true;
  Menupage::Nightmode = false;
  Menupage::Checkistwoway = Number >= 5;
  ShowUpgradepage();
}

void Missionselectionpage::ShowUpgradepage() { goTo(Upgradepage::Obj.get(), "Upgradeup"); }
void Missionselectionpage::ShowMenunow() { goTo(Menupage::Obj.get(), "Menupageup"); }
void Missionselectionpage::Showmodenow() { goTo(Modeselectionpage::Obj.get(), "Modeselectionup"); }
void Missionselectionpage::MissionselectionDown() { pageDown(); }
void Missionselectionpage::Closepopup() { closePopup(); }
void Missionselectionpage::Disablenow() { hidePage(); }
