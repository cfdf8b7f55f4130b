/*
 * Turns a button's product kind into a position in the one-time list, read from the controller's
 * settings.
 */
#include "monetisation/InAppPopBuyItem.h"

#include "monetisation/InAppController.h"

void InAppPopBuyItem::resolveProduct() {
  const InAppController* store = InAppController::instance();
  // Leaving early, here or for an unknown kind, keeps both Index and inAppCategory as they were.
  if (!store || TypeOfProduct == None) return;
  switch (TypeOfProduct) {
    case UnlockAllUpgradsType: Index = store->UnlockAllUpgradesIndex; break;
    case UnlockAllUpgradesDiscountType: Index = store->UpgradesDiscountIndex; break;
    case UnlockAllLevelsType: Index = store->UnlockAllLevelsIndex; break;
    case UnlockAllLevelsDiscountType: Index = store->LevelsDiscountIndex; break;
    default: return;
  }
  inAppCategory = NonConsumable;
}
