#include "monetisation/CallbacksController.h"

#include "menus/Upgradepage.h"
#include "monetisation/ServiceHooks.h"

void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
  Upgradepage::Addcash(coins);
  if (rewardType == AdManager::RewardType::WelcomeGift || rewardType == AdManager::RewardType::WatchVideoAgain)
    return;
  if (ServiceHooks::openCoinsAddedPopUp) ServiceHooks::openCoinsAddedPopUp(coins, static_cast<int>(rewardDescType));
}
