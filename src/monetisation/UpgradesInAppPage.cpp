/*
 * Registers the page as the current instance before the base set-up, and picks both product
 * indices from the store controller.
 */
#include "monetisation/UpgradesInAppPage.h"

#include "monetisation/InAppController.h"

void UpgradesInAppPage::onCreate() {
  instance = this;
  InAppOfferPage::onCreate();
}

int UpgradesInAppPage::fullProduct(const InAppController& store) const {
  return store.UnlockAllUpgradesIndex;
}
int UpgradesInAppPage::discountedProduct(const InAppController& store) const {
  return store.UpgradesDiscountIndex;
}
