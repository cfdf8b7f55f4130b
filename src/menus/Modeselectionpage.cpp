/*
 * Sends the player on to the page for the chosen kind of ride. Opening the page clears the mode
 * flags; free ride and missions then just hand over to their own pages, while a race has no page
 * of its own to choose on, so its flags are set here before the garage opens.
 */
#include "menus/Modeselectionpage.h"

#include "menus/Daynightmodeselection.h"
#include "menus/Menupage.h"
#include "menus/Missionselectionpage.h"
#include "menus/Upgradepage.h"
#include "platform/core/World.h"

const engine::Operations& Modeselectionpage::operations() const {
  static const engine::Operations ops{
      engine::op("Modeselectionup", &Modeselectionpage::Modeselectionup),
      engine::op("ShowDayNightmodeselection", &Modeselectionpage::ShowDayNightmodeselection),
      engine::op("ShowChallengeselection", &Modeselectionpage::ShowChallengeselection),
      engine::op("Multiplayerbuttonclick", &Modeselectionpage::Multiplayerbuttonclick),
      engine::op("ShowMenunow", &Modeselectionpage::ShowMenunow),
      engine::op("ModeselectionDown", &Modeselectionpage::ModeselectionDown),
      engine::op("Closepopup", &Modeselectionpage::Closepopup),
      engine::op("Disablenow", &Modeselectionpage::Disablenow),
  };
  return ops;
}

void Modeselectionpage::onCreate() {
  Obj = this;
  hidePage();
}

void Modeselectionpage::Modeselectionup() {
  Menupage::Clearmodeflags();
  pageUp();
}

void Modeselectionpage::ShowDayNightmodeselection() {
  goTo(Daynightmodeselection::Obj.get(), "Daynightpopup");
}

void Modeselectionpage::ShowChallengeselection() {
  goTo(Missionselectionpage::Obj.get(), "Missionselectionup");
}

void Modeselectionpage::Multiplayerbuttonclick() {
  engine::Random& random = world().random();
  // Clears before setting, because this call also resets IsMultiplayer. Night and traffic are not
  // among the flags it resets, so both are drawn anew here.
  Menupage::Clearmodeflags();
  Menupage::Nightmode = random.randInt(1, 99) >= 41;
  Menupage::Checkistwoway = random.randInt(1, 9) >= 5;
  // Also read when the menu scene starts again after the ride, where it reopens the garage.
  Menupage::IsMultiplayer = true;
  goTo(Upgradepage::Obj.get(), "Upgradeup");
}

void Modeselectionpage::ShowMenunow() { goTo(Menupage::Obj.get(), "Menupageup"); }
void Modeselectionpage::ModeselectionDown() { pageDown(); }
void Modeselectionpage::Closepopup() { closePopup(); }
void Modeselectionpage::Disablenow() { hidePage(); }
