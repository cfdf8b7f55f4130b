#include "monetisation/WelcomeGiftPage.h"

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"

void WelcomeGiftPage::onCreate() {
  instance = this;
  gameObject().setActive(false);
}

void WelcomeGiftPage::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

bool WelcomeGiftPage::showing() const { return gameObject().activeInHierarchy(); }

void WelcomeGiftPage::Open() {
  engine::Log::diagnosticError("----------- welcomegift open");  // error level on purpose, no failure
  gameObject().setActive(true);
  if (!PopUp) return;
  stopAllRoutines();
  startRoutine(arrive());
}

// The panel drops in from 1000 units above its place on the tween library's spring curve. It is
// driven through its anchored position: the layout of screen objects does not read the
// transform's position, which the library's move tweens drive.
engine::Routine WelcomeGiftPage::arrive() {
  engine::UiElement& panel = engine::UiElement::of(*PopUp);
  const double start = world().clock().time();
  for (float t = 0.0f; t < 1.0f; co_await engine::nextFrame()) {
    t = static_cast<float>((world().clock().time() - start) / kArrival);
    panel.setAnchoredPosition({0.0f, -kDrop * (1.0f - engine::applyEase(engine::Ease::Spring, t))});
  }
}

void WelcomeGiftPage::claimBtnClick() {
  if (claimed_) return;  // a second press in the same frame pays nothing either
  claimed_ = true;
  if (CallbacksController::instance && AdManager::instance)
    CallbacksController::instance->AddCoins(AdManager::instance->WelcomeGiftReward,
                                            AdManager::RewardDescType::WelcomeGift,
                                            AdManager::RewardType::WelcomeGift);
  if (ClaimBtn) ClaimBtn->setInteractable(false);
  Close();
}

void WelcomeGiftPage::Close() {
  if (!showing()) return;
  gameObject().setActive(false);
  if (AdManager::instance) AdManager::instance->LoadFirstScene();
}

const engine::Operations& WelcomeGiftPage::operations() const {
  static const engine::Operations ops{engine::op("claimBtnClick", &WelcomeGiftPage::claimBtnClick),
                                      engine::op("Close", &WelcomeGiftPage::Close)};
  return ops;
}
