#include "monetisation/WelcomeGiftPage.h"

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

void WelcomeGiftPage::onCreate() {
  instance = this;
  gameObject().setActive(false);
}

void WelcomeGiftPage::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

bool WelcomeGiftPage::showing() const { return gameObject().activeInHierarchy(); }

void WelcomeGiftPage::Open() {
  engine::Log::error("----------- welcomegift open");
  gameObject().setActive(true);
  if (!PopUp) return;
  PopUp->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  engine::Tween::moveFrom(*PopUp, engine::Vec3{0.0f, 1000.0f, 0.0f}, 0.4f).ease(engine::Ease::Spring);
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
