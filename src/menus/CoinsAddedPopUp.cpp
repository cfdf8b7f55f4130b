/*
 * Shows a coin reward and can earn the player another one. Other code reaches it through a hook in
 * ServiceHooks, which onCreate fills and onDestroy empties. Open sets the texts and restarts the
 * animations, and a watched video pays out through CallbacksController before closing the pop-up.
 */
#include "menus/CoinsAddedPopUp.h"

#include <string>

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/ServiceHooks.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

const engine::Operations& CoinsAddedPopUp::operations() const {
  static const engine::Operations ops{
      engine::op("WatchVideoClick", &CoinsAddedPopUp::WatchVideoClick),
      engine::op("Close", &CoinsAddedPopUp::Close),
  };
  return ops;
}

void CoinsAddedPopUp::onCreate() {
  instance = this;
  // The hook can be called after this pop-up is gone, so it holds a Ref and tests it instead of
  // keeping a bare pointer.
  ServiceHooks::openCoinsAddedPopUp = [self = engine::Ref<CoinsAddedPopUp>(this)](int coins, int reason) {
    if (self) self->Open(coins, reason);
  };
  gameObject().setActive(false);
}

void CoinsAddedPopUp::onDestroy() {
  // If a newer pop-up has taken over, the hook is already its own and must stay.
  if (instance.get() != this) return;
  instance = nullptr;
  ServiceHooks::openCoinsAddedPopUp = {};
}

void CoinsAddedPopUp::Open(int Coins, int rewardType) {
  gameObject().setActive(true);
  using Desc_ = AdManager::RewardDescType;
  if (Desc) {
    switch (static_cast<Desc_>(rewardType)) {
      case Desc_::WatchVideo: Desc->setText("Thank you for Watching!"); break;
      case Desc_::Sharing: Desc->setText("Thank you for Sharing!"); break;
      case Desc_::Rating: Desc->setText("Thank you for Rating!"); break;
      // A reminder's gift says where it came from.
      case Desc_::Notification: Desc->setText("A gift for coming back!"); break;
      case Desc_::Other: Desc->setText(""); break;
      default: break;  // any other reason keeps the text it has
    }
  }
  if (RewardDesc) RewardDesc->setText("Your reward " + std::to_string(Coins) + " Coins");
  if (PopUp) {
    // Put back at the origin first, so that opening again during a slide does not start from a
    // halfway place.
    PopUp->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    engine::Tween::moveFrom(*PopUp, engine::Vec2{0.0f, 1000.0f}, 0.4f).ease(engine::Ease::Spring);
  }
  if (CloseBtn) {
    // Without this, opening again 1 s after the first time would let the old tween grow the button
    // after only 1.5 s.
    engine::Tween::stopAll(*CloseBtn);
    // Grows from nothing once 2.5 s have passed, so it stays out of sight until then.
    CloseBtn->transform().setLocalScale({0.0f, 0.0f, 1.0f});
    engine::Tween::scaleTo(*CloseBtn, engine::Vec2{1.0f, 1.0f}, 0.5f).delay(2.5f).ease(engine::Ease::Spring);
  }
}

void CoinsAddedPopUp::WatchVideoClick() {
  if (!AdManager::instance) return;
  AdManager::instance->ShowRewardVideoWithCallback([self = engine::Ref<CoinsAddedPopUp>(this)](bool rewarded) {
    if (!rewarded || !AdManager::instance) return;  // unwatched: the pop-up stays open
    const int coins = AdManager::instance->RewardToWatchAnotherVideo;
    if (CallbacksController::instance)
      CallbacksController::instance->AddCoins(coins, AdManager::RewardDescType::WatchVideo,
                                              AdManager::RewardType::WatchVideoAgain);
    // One notice: the player is told once.
    AdManager::instance->ShowToast(std::to_string(coins) + " coins added successfully");
    // The pop-up may be destroyed while the video runs; the coins are given either way.
    if (self) self->Close();
  });
}

void CoinsAddedPopUp::Close() { gameObject().setActive(false); }
