/*
 * Binds the store page's buttons to the shared page movements and to StoreRequest. The page
 * registers itself in Obj and hides on creation, so other pages can open it by calling Storeup
 * through that reference.
 */
#include "menus/Storepage.h"

#include "menus/StoreRequest.h"
#include "menus/Upgradepage.h"

const engine::Operations& Storepage::operations() const {
  static const engine::Operations ops{
      engine::op("Storeup", &Storepage::Storeup),
      engine::op("Showupgradenow", &Storepage::Showupgradenow),
      engine::op("Buyitem", &Storepage::Buyitem),
      engine::op("StoreDown", &Storepage::StoreDown),
      engine::op("Closepopup", &Storepage::Closepopup),
      engine::op("Disablenow", &Storepage::Disablenow),
  };
  return ops;
}

void Storepage::onCreate() {
  Obj = this;
  hidePage();
}

void Storepage::Storeup() { pageUp(); }
void Storepage::Showupgradenow() { goTo(Upgradepage::Obj.get(), "Upgradeup"); }
// The true makes the index count in the one-time list, not the consumable one.
void Storepage::Buyitem(int index) { StoreRequest::BuyItem(index, true); }
void Storepage::StoreDown() { pageDown(); }
void Storepage::Closepopup() { closePopup(); }
void Storepage::Disablenow() { hidePage(); }
