// AdManager's social half: sharing through the host and following the maker's pages.
#include "monetisation/AdManager.h"
#include "monetisation/LCMoreGames.h"
#include "monetisation/SocialBtnsController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostService.h"
#include "platform/store/Prefs.h"

namespace {
constexpr float kPayDelay = 2.0f;
}

void AdManager::FacebookShare(int rewardCoins) {
  // A share the host could not make pays nothing.
  if (!engine::HostService::of(world()).call("FBShare", {ShareUrl})) return;
  if (rewardCoins > 0) AddCoinsWithDelay(kPayDelay, rewardCoins, RewardDescType::Sharing);
}

void AdManager::ShareIT() {
  engine::HostService::of(world()).call("shareIt", {std::to_string(static_cast<int>(RewardDescType::Sharing))});
}

// The follow counts once pressed: the key is set and the coins paid whether or not a page opened.
void AdManager::follow(const std::string& link, const char* usedKey, int rewardCoins) {
  engine::HostService::of(world()).openLink(link);
  world().prefs().setString(usedKey, "true");
  if (rewardCoins > 0) AddCoinsWithDelay(kPayDelay, rewardCoins, RewardDescType::Sharing);
}

void AdManager::FBLike(int rewardCoins) { follow(FacebookPageLink, "FacebookUsed", rewardCoins); }
void AdManager::YoutubeSubscribe(int rewardCoins) { follow(YoutubeChannelLink, "YoutubeUsed", rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { follow(TwitterPageLink, "TwitterUsed", rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) { follow(InstagramPageLink, "InstagramUsed", rewardCoins); }

void AdManager::ShowLCMoreGames() {
  if (LCMoreGames::instance) LCMoreGames::instance->Open();
}
void AdManager::HideLCMoreGames() {
  if (LCMoreGames::instance) LCMoreGames::instance->Close();
}
void AdManager::ShowSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->gameObject().setActive(true);
}
void AdManager::HideSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->Close();
}
