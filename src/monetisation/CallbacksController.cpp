/*
 * Turns rewards and confirmed purchases into saved progress. AddCoins() credits the wallet and
 * then may raise a pop-up; VideoRewardCallback() calls it when the reward kind is Coins.
 * InAppCallBacks() matches a product id against positions in InAppController's one-time list,
 * saves what the product opens and then has the garage or mission page, if there is one, check
 * itself again.
 */
#include "monetisation/CallbacksController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "menus/Checkunlockbutton.h"
#include "menus/Missionselectionpage.h"
#include "menus/Upgradepage.h"
#include "monetisation/InAppController.h"
#include "monetisation/ServiceHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
  Upgradepage::Addcash(coins);
  if (rewardType == AdManager::RewardType::WelcomeGift || rewardType == AdManager::RewardType::WatchVideoAgain)
    return;
  // The hook is optional: the coins are already in the wallet, so without it only the pop-up is
  // missing.
  if (ServiceHooks::openCoinsAddedPopUp) ServiceHooks::openCoinsAddedPopUp(coins, static_cast<int>(rewardDescType));
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded || !AdManager::instance) return;
  // Kind and amount are read from AdManager now, not when the video began, so they must still
  // belong to the video just watched.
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

namespace {

// The least the unlocked count becomes when all missions are bought: a saved 4 turns into 15, a
// saved 16 stays 16.
constexpr int kAllMissions = 15;

// A position past the end of the list gives false, so a shorter catalogue simply matches fewer
// branches.
bool at(const std::vector<std::string>& list, std::size_t index, const std::string& id) {
  return index < list.size() && list[index] == id;
}

void recheck(const engine::Ref<engine::GameObject>& button) {
  if (!button) return;
  if (auto* check = button->getComponent<Checkunlockbutton>()) check->Checkbuttonstatus();
}

}  // namespace

void CallbacksController::InAppCallBacks(const std::string& productID) {
  engine::Prefs& prefs = engine::World::current().prefs();
  // Ads off and what was bought in one commit: a crash keeps both or neither.
  prefs.atomically([&] {
    // Comes before the product is looked at, so ads go off even when there is no store or the id
    // matches no position.
    prefs.setString("NoAds", "true");
    const InAppController* store = InAppController::instance();
    if (!store) return;
    const std::vector<std::string>& list = store->NonConsumableProducts;
    // The product at position 0 opens nothing further; the write above is its whole effect.
    if (at(list, 0, productID)) {
      engine::Log::info("Purchase Success product ID=" + productID);
    } else if (at(list, 1, productID) || at(list, 5, productID)) {
      engine::Log::info("Purchase Success product ID=::::" + productID);
      // Overwrites the whole mask with ones, so bikes opened earlier need no merging. It is set
      // before the garage is told to check its bikes.
      prefs.setString(Upgradepage::Bikesunlocked, std::string(Upgradepage::kMaskLength, '1'));
      if (Upgradepage* garage = Upgradepage::Obj.get()) {
        garage->CheckBikes();
        recheck(garage->Unlockallbutton);
      }
    } else if (at(list, 2, productID) || at(list, 6, productID)) {
      engine::Log::info("Purchase Success product ID=" + productID);
      // Never lowers a count past the last mission: that would let its reward be won again.
      prefs.setInt(Upgradepage::Totalchallengesunlocked,
                   std::max(kAllMissions, prefs.getInt(Upgradepage::Totalchallengesunlocked)));
      // Without a mission page the saved count stands alone and no refresh is needed.
      if (Missionselectionpage* missions = Missionselectionpage::Obj.get()) {
        missions->CheckAllLevels();
        recheck(missions->Unlockallchallenges);
      }
    }
  });
}
