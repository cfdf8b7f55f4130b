#pragma once

#include <string_view>

#include "monetisation/AdManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Pays the monetisation layer's coin rewards into the wallet; lives beside AdManager.
class CallbacksController : public engine::Component {
 public:
  static inline engine::Ref<CallbacksController> instance;

  // Adds the coins to the wallet, then thanks the player with the coins-added pop-up unless
  // the reward is the welcome gift or the second video (which show their own notice).
  void AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType);

  std::string_view typeName() const override { return "CallbacksController"; }

 protected:
  void onCreate() override { instance = this; }
  void onDestroy() override {
    if (instance.get() == this) instance = nullptr;
  }
};
