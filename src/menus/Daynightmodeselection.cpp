/*
 * Turns a choice on the free-ride page into the static mode flags of Menupage and moves on to the
 * upgrade page. The four ride buttons lead through choose, which sets the flags and then calls
 * Showupgradenow; the other operations only move between pages or hide this one.
 */
#include "menus/Daynightmodeselection.h"

#include "menus/Menupage.h"
#include "menus/Modeselectionpage.h"
#include "menus/Upgradepage.h"
#include "platform/core/GameObject.h"

const engine::Operations& Daynightmodeselection::operations() const {
  static const engine::Operations ops{
      engine::op("Daynightpopup", &Daynightmodeselection::Daynightpopup),
      engine::op("Onewayclicked", &Daynightmodeselection::Onewayclicked),
      engine::op("Twowayclicked", &Daynightmodeselection::Twowayclicked),
      engine::op("Showupgradenow", &Daynightmodeselection::Showupgradenow),
      engine::op("Showmodespage", &Daynightmodeselection::Showmodespage),
      engine::op("Daymodeselected", &Daynightmodeselection::Daymodeselected),
      engine::op("Nightmodeselected", &Daynightmodeselection::Nightmodeselected),
      engine::op("DaynightpopDown", &Daynightmodeselection::DaynightpopDown),
      engine::op("Closepopup", &Daynightmodeselection::Closepopup),
      engine::op("Disablenow", &Daynightmodeselection::Disablenow),
  };
  return ops;
}

void Daynightmodeselection::onCreate() {
  Obj = this;
  hidePage();
}

void Daynightmodeselection::Daynightpopup() {
  pageUp();
  // The references are optional, so an unassigned button is skipped.
  for (auto* button : {&Daymodeoneway, &Daymodetwoway, &Nightmodeoneway, &Nightmodetwoway})
    if (*button) (*button)->setActive(true);
}

void Daynightmodeselection::choose(int status, bool twoWay) {
  // The clearing comes first so that it cannot undo the choice written below it.
  Menupage::Clearmodeflags();
  // Any status other than 0 counts as night.
  Menupage::Nightmode = status != 0;
  Menupage::Checkistwoway = twoWay;
  Menupage::IsFromDayNightmodepage = true;
  Showupgradenow();
}

void Daynightmodeselection::Onewayclicked(int status) { choose(status, false); }
void Daynightmodeselection::Twowayclicked(int status) { choose(status, true); }

void Daynightmodeselection::Showupgradenow() {
  // Set here as well as in choose, because this is also an operation of its own and can be called
  // without a choice; the day and traffic flags then stay as they were.
  Menupage::IsFromDayNightmodepage = true;
  goTo(Upgradepage::Obj.get(), "Upgradeup");
}

void Daynightmodeselection::Showmodespage() { goTo(Modeselectionpage::Obj.get(), "Modeselectionup"); }
void Daynightmodeselection::DaynightpopDown() { pageDown(); }
void Daynightmodeselection::Closepopup() { closePopup(); }
void Daynightmodeselection::Disablenow() { hidePage(); }
