#pragma once

#include <string>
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
  // What a rewarded video shown without a callback pays when it was watched to the end.
  void VideoRewardCallback(bool isRewarded);
  // Applies a confirmed or restored purchase: ads off, whatever the product; the all-bikes and
  // all-missions products (and their discounted twins) open everything they sell and refresh
  // the page showing it. Needs no instance: a purchase is never left unapplied.
  static void InAppCallBacks(const std::string& productID);

  std::string_view typeName() const override { return "CallbacksController"; }

 protected:
  void onCreate() override { instance = this; }
  void onDestroy() override {
    if (instance.get() == this) instance = nullptr;
  }
};
