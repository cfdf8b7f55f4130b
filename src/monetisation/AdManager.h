#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
struct SceneInfo;
}

// The one object through which every screen reaches the ads, the offers and the prompts.
// Each screen reports itself with RunActions(page, level, score); from that call it decides
// whether to pre-load or show an interstitial (and after how long), pre-load a rewarded
// video, open the rate or share prompt or a purchase offer, and report to the games service.
// It walks two rotation lists of ad networks (1 IronSource, 2 AdMob, 3 Vantor, 0 an empty
// slot), keeps a gap between interstitials, drops interstitials once "NoAds" is bought, and
// routes each rewarded video's outcome to the screen that asked for it. It lives in the first
// scene and survives every scene load; the networks are reached through AdController.
class AdManager : public engine::Component {
 public:
  enum PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };
  enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4 };
  enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };
  using RewardVideoCallback = std::function<void(bool rewarded)>;

  static inline engine::Ref<AdManager> instance;
  static constexpr std::string_view _sUpgradeUnlocked = "UpgradeUnlockedA";
  static constexpr std::string_view _sLevelsUnlocked = "LevelsUnlockedA";

  // --- configuration, set by the remote configuration (built-in values until it is read)
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  int RateCoins = 0;
  int ShareCoins = 0;
  std::vector<int> DiscountPopInMenu{2, 3};
  std::array<int, 2> UnlockPopIn_UP_LS{2, 3};
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  float LcAdDelay = 0.0f;
  float LfAdDelay = 0.0f;
  float PreLfAdDelay = 0.0f;
  float LsAdDelay = 0.0f;
  float UpgradeAdDelay = 0.0f;  // stored, read by no page
  int AdDelay = 90;
  std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
  bool menuAdImgPresent = false;  // the menu cross-promotion image has arrived
  engine::Ref<engine::GameObject> Loading;
  bool IsOpenUpgradeDiscountFrmPush = false;  // set when the game was opened from a discount notification
  bool IsOpenLevelDiscountFrmPush = false;
  // Whether the device reaches a network; the real check is plugged in at start-up.
  std::function<bool()> reachability;

  // --- scheduling state
  bool IsMenuAdOpened = false;
  bool IsUpgradeShownInMenu = false;
  float PopUpDelayTime = 1.0f;
  int PageNavigateCount = 0;
  int SessionCount = 0;
  int AdIndexAtRAdsList = -1;
  int AdIndexAtVideoRAdsList = -1;
  int WelcomeGiftReward = 500;
  int RewardToWatchAnotherVideo = 250;
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;  // pays nothing until a video asks for coins
  int VideoRewardPriority = 0;  // a scene setting nothing reads
  float LastAdShownTime = -90.0f;
  RewardVideoCallback RewardSuccessEvent;
  bool isPopUpOpened = false;
  int RotationAdCheckCount = 0;
  int RotationVideoAdCheckCount = 0;

  // --- operations
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  void ShowRewardVideo(int coins, RewardType type);
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  void VideoWatchedSuccessfully(bool isRewarded);
  void ShowAd();
  void RequestAd();
  void RequestAdWithDelay();
  void RequestRewardVideo();
  void SetInitialAdIndex();
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  void CheckLevelsInAppPopUp(PageType page);
  void CheckUpgradeInAppPopUp(PageType page);
  bool CheckAndDisplayPopUp(int LvlNo);
  bool isWifi_OR_Data_Availble() const;
  int UpgradeUnlocked() const;
  void setUpgradeUnlocked(int value);
  int LevelsUnlocked() const;
  void setLevelsUnlocked(int value);
  void AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
  void BuyItem(int index, bool IsNonConsumable, engine::GameObject* BuyBtn);
  void ShowRatePopUp();
  void ShowSharePopUp();
  void ShowMoreGames();
  void ShowToast(const std::string& msg);
  void ShowLeaderBoards();
  void ShowAchievements();
  void SubmitScore(int score);
  void UnlockAchievements(int LvlNo);
  void GoToPush();
  void OnSceneLoaded(const engine::SceneInfo& scene);

  // A rewarded video is on screen or on its way: a second request meanwhile starts nothing.
  bool rewardVideoInProgress() const;
  // The facade found no video to show: the waiting callback hears false now and is cleared,
  // so a later video pays its own reward.
  void VideoNotShown();
  // The page's name as the log writes it ("Menu", "LvlSelection" ...).
  static std::string_view pageName(PageType page);

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "AdManager"; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void showRewardVideoAtPosition();
  bool pageOn(int entry) const;
  void openOffer(bool upgrades, bool discount);
  bool noAds() const;
  engine::Routine addCoinsLater(float waitTime, int coins, RewardDescType desc);

  int sceneListener_ = 0;
};
