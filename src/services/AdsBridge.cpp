/*
 * Gives the notification code plain functions over the ad classes' instances, stored unlock values
 * and static flags, so it needs none of their types.
 */
#include "services/AdsBridge.h"

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace AdsBridge {

// Without an ad manager the answer is -1, which the notification controller's range check turns
// into no built-in id.
int gameCategory() { return AdManager::instance ? static_cast<int>(AdManager::instance->Game_Category) : -1; }

// Read as the ad scheduler's unlock properties read them: the key, 0 when missing.
int upgradeUnlocked() { return engine::World::current().prefs().getInt(AdManager::_sUpgradeUnlocked, 0); }
int levelsUnlocked() { return engine::World::current().prefs().getInt(AdManager::_sLevelsUnlocked, 0); }

void payGift(int coins) {
  // The gift is dropped with an error here, not kept for later.
  if (!CallbacksController::instance) {
    engine::Log::error("---------- no CallbacksController: the notification's gift can't be paid");
    return;
  }
  CallbacksController::instance->AddCoins(coins, AdManager::RewardDescType::Notification, AdManager::RewardType::Coins);
}

void flagUpgradeDiscount() { AdManager::IsOpenUpgradeDiscountFrmPush = true; }
void flagLevelsDiscount() { AdManager::IsOpenLevelDiscountFrmPush = true; }

}  // namespace AdsBridge
