#pragma once

// What the player services need of the ad scheduler and its callbacks, in one place: the game
// category, the two unlock-all flags, the coin gift and the discount flags of a notification.
namespace AdsBridge {

int gameCategory();
int upgradeUnlocked();
int levelsUnlocked();
// Pays a notification's coin gift through CallbacksController; its notice names a notification as the reason.
void payGift(int coins);
void flagUpgradeDiscount();
void flagLevelsDiscount();

}  // namespace AdsBridge
