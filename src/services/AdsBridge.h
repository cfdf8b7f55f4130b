#pragma once

// What the player services need of the ad scheduler and its callbacks, in one place: the game
// category, the two unlock-all flags, the coin gift and the discount flags of a notification.
namespace AdsBridge {

int gameCategory();
int upgradeUnlocked();
int levelsUnlocked();
// Pays a notification's coin gift (its notice says it came with a notification).
void payGift(int coins);
void flagUpgradeDiscount();
void flagLevelsDiscount();

}  // namespace AdsBridge
