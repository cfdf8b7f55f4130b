#include "services/AdsBridge.h"

#include "menus/Upgradepage.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace AdsBridge {

// Until the ad scheduler is in this build: the category of a driving game, the unlock keys read
// as the scheduler reads them, and the gift paid straight into the wallet.
namespace {
bool upgradeDiscount = false;
bool levelsDiscount = false;
}  // namespace

int gameCategory() { return 0; }
int upgradeUnlocked() { return engine::World::current().prefs().getInt("UpgradeUnlockedA", 0); }
int levelsUnlocked() { return engine::World::current().prefs().getInt("LevelsUnlockedA", 0); }
void payGift(int coins) { Upgradepage::Addcash(coins); }
void flagUpgradeDiscount() { upgradeDiscount = true; }
void flagLevelsDiscount() { levelsDiscount = true; }

}  // namespace AdsBridge
