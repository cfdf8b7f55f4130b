/*
 * Supplies the levels offer's product positions and texts to the shared pop-up, which calls them
 * while opening.
 */
#include "monetisation/LevelsInAppPage.h"

#include "monetisation/InAppController.h"
#include "platform/ui/Text.h"

void LevelsInAppPage::onCreate() {
  instance = this;
  // The base step must still run: it records the panel's resting place and hides the page.
  InAppOfferPage::onCreate();
}

int LevelsInAppPage::fullProduct(const InAppController& store) const { return store.UnlockAllLevelsIndex; }
int LevelsInAppPage::discountedProduct(const InAppController& store) const {
  return store.LevelsDiscountIndex;
}

void LevelsInAppPage::describeFull() {
  if (UnlockAllDesc) UnlockAllDesc->setText(kFullText);
}

void LevelsInAppPage::describeDiscount() {
  if (DiscountDesc) DiscountDesc->setText(kDiscountText);
}
