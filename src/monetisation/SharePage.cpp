/*
 * Runs the share prompt: Open fills in the description and starts the panel and close button
 * moving, and ShareClick records the share, passes it to AdManager and closes the page.
 */
#include "monetisation/SharePage.h"

#include "monetisation/AdManager.h"
#include "monetisation/PromptMotion.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

void SharePage::onCreate() {
  instance = this;
  gameObject().setActive(false);
}

void SharePage::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

bool SharePage::showing() const { return gameObject().activeInHierarchy(); }

void SharePage::Open() {
  gameObject().setActive(true);
  if (AdManager::instance && !AdManager::instance->ShareDesc.empty() && Desc) Desc->setText(AdManager::instance->ShareDesc);
  // A reopened prompt drops in afresh instead of competing with an earlier drop.
  stopAllRoutines();
  startRoutine(PromptMotion::dropIn(PopUp));
  PromptMotion::growLate(CloseBtn.get(), kCloseDelay, kCloseTime);
}

void SharePage::ShareClick() {
  // Saved before the AdManager test, so the mark is kept even when there is no manager to share or
  // pay.
  world().prefs().setString("IsFBShared", "true");
  if (AdManager* ad = AdManager::instance.get()) {
    ad->FacebookShare(0);
    if (ad->ShareCoins > 0) ad->AddCoinsWithDelay(2.0f, ad->ShareCoins, AdManager::RewardDescType::Sharing);
  }
  Close();
}

void SharePage::Close() { gameObject().setActive(false); }

const engine::Operations& SharePage::operations() const {
  static const engine::Operations ops{engine::op("ShareClick", &SharePage::ShareClick),
                                      engine::op("Close", &SharePage::Close)};
  return ops;
}
