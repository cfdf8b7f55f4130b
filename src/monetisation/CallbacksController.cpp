#include "monetisation/CallbacksController.h"

#include "menus/Upgradepage.h"
#include "monetisation/ServiceHooks.h"
#include "platform/core/Log.h"

void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
  Upgradepage::Addcash(coins);
  if (rewardType == AdManager::RewardType::WelcomeGift || rewardType == AdManager::RewardType::WatchVideoAgain)
    return;
  if (ServiceHooks::openCoinsAddedPopUp) ServiceHooks::openCoinsAddedPopUp(coins, static_cast<int>(rewardDescType));
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded || !AdManager::instance) return;
  switch (AdManager::instance->VideoRewardType) {
    case AdManager::RewardType::Resume:
      engine::Log::info("----- Resume Game play");
      break;
    case AdManager::RewardType::DoubleCoins:
      engine::Log::info("----- Give Double coins as reward");
      break;
    case AdManager::RewardType::Coins:
      engine::Log::info("------ Give coins as reward");
      AddCoins(AdManager::instance->VideoRewardCoins, AdManager::RewardDescType::WatchVideo,
               AdManager::RewardType::Coins);
      break;
    default:
      break;
  }
}
