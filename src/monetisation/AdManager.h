#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiTexture.h"

// The one object through which the game reaches its monetisation layer. It lives in the first
// scene for the whole run. It holds the remote configuration's values (filled by XMLReader)
// and the hand-over from the first scene to the menu: the menu opens once, as soon as the
// menu-ad picture is there, never later than 8 s, and never while the welcome gift is open.
// Its scheduling half: each screen reports itself with RunActions(page, level, score), and
// from that call it decides whether to pre-load or show an interstitial (and after how long),
// pre-load a rewarded video, open the rate or share prompt or a purchase offer, and report to
// the games service. It walks two rotation lists of ad networks (1 IronSource, 2 AdMob,
// 3 Vantor, 0 an empty slot), keeps a gap between interstitials, drops interstitials once
// "NoAds" is bought, and routes each rewarded video's outcome to the screen that asked for it.
// The networks are reached through AdController.
class AdManager : public engine::Component {
 public:
  static inline engine::Ref<AdManager> instance;

  enum class GameCategory { Driving = 0, Simulation, Action, Racing, Casual, Tapping, Match3, Other };
  enum class PageType { Menu = 0, LvlSelection, Upgrade, InGame, LC, LF, PreLF };
  enum class RewardType { WelcomeGift = 0, Coins, DoubleCoins, Resume, WatchVideoAgain };
  enum class RewardDescType { WelcomeGift = 0, WatchVideo, Sharing, Rating, Notification, Other };
  using RewardVideoCallback = std::function<void(bool rewarded)>;
  using Image = std::shared_ptr<engine::UiTexture>;

  static constexpr std::string_view _sUpgradeUnlocked = "UpgradeUnlockedA";
  static constexpr std::string_view _sLevelsUnlocked = "LevelsUnlockedA";
  static constexpr float kMenuWait = 8.0f;  // the longest the menu waits for its picture

  // The menu-ad file of each category, under "ads2018/" of the host; empty outside 0..7.
  static std::string menuAdFile(GameCategory category);

  // --- settings of the scene (the first scene's settings file) ---
  GameCategory Game_Category = GameCategory::Driving;
  // Scheme, host and folder of the configuration host, ending in "/".
  std::string ConfigHost;
  // The application's package identifier: its element in the menu-ad file, its store link.
  std::string ApplicationId;
  engine::Ref<engine::GameObject> Loading;

  // --- the configuration, built-in values until a file is read ---
  std::string AllCommonUrl = "ads2018/allcomman.xml";
  std::string MenuAdUrl;
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  int RateCoins = 0;
  int ShareCoins = 0;
  std::vector<int> DiscountPopInMenu{2, 3};
  std::array<int, 2> UnlockPopIn_UP_LS{2, 3};
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  std::string RateDesc;
  std::string ShareDesc;
  float LcAdDelay = 0.0f;
  float LfAdDelay = 0.0f;
  float PreLfAdDelay = 0.0f;
  float LsAdDelay = 0.0f;
  float UpgradeAdDelay = 0.0f;  // read, never used
  int AdDelay = 90;
  std::string ShareUrl;
  // The maker's pages (the first scene's settings); a follow opens one and pays its coins.
  std::string FacebookPageLink;
  std::string YoutubeChannelLink;
  std::string TwitterPageLink;
  std::string InstagramPageLink;
  std::array<int, 4> SocialRewardCoins{0, 0, 0, 0};  // Facebook, YouTube, Twitter, Instagram
  // The web page a store link stands for on the desktop, followed by the package identifier.
  std::string StoreWebPage = "https://play.google.com/store/apps/details?id=";
  std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
  std::vector<Image> MgImgList;  // one slot per image link; empty until its picture arrives
  std::string MenuAdImgLink;
  std::string MenuAdLinkTo;
  std::string MgLink;
  std::string ExitLink;
  Image menuAdImg;
  bool IsMenuLoaded = false;

  // --- scheduling state (used by the scheduling half) ---
  bool IsMenuAdOpened = false;
  float menuAdDelay = 1.0f;  // seconds from the menu's opening to its picture
  bool IsUpgradeShownInMenu = false;
  float PopUpDelayTime = 1.0f;
  int PageNavigateCount = 0;
  int SessionCount = 0;
  int AdIndexAtRAdsList = -1;
  int AdIndexAtVideoRAdsList = -1;
  int WelcomeGiftReward = 0;
  int RewardToWatchAnotherVideo = 0;
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;  // pays nothing until a video asks for coins
  int VideoRewardPriority = 0;  // read by nothing
  float LastAdShownTime = 0.0f;
  RewardVideoCallback RewardSuccessEvent;
  bool isPopUpOpened = false;
  int RotationAdCheckCount = 0;
  int RotationVideoAdCheckCount = 0;
  static inline bool IsOpenUpgradeDiscountFrmPush = false;
  static inline bool IsOpenLevelDiscountFrmPush = false;

  // --- the hand-over ---
  void LoadFirstScene();
  // Waits, then loads the menu scene unless it was already asked for. Only the first scene
  // hands over: started anywhere else (a launch straight into a ride) it does nothing.
  void OpenMenuScene(float waitTime, bool IsFromXml);
  // True when the device reaches the configuration host.
  bool isWifi_OR_Data_Availble() const;
  // The full address of a configuration path or link (links may be relative to the host).
  std::string hostUrl(const std::string& pathOrLink) const;

  // --- the scheduling half ---
  void SetInitialAdIndex();
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  void ShowRewardVideo(int coins, RewardType type);
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  void VideoWatchedSuccessfully(bool isRewarded);
  // The facade found no video to show: the waiting callback hears false now and is cleared,
  // so a later video pays its own reward.
  void VideoNotShown();
  // A rewarded video is on screen or on its way: a second request meanwhile starts nothing.
  bool rewardVideoInProgress() const;
  void ShowAd();
  void RequestAd();
  void RequestAdWithDelay();
  void RequestRewardVideo();
  void CheckLevelsInAppPopUp(PageType page);
  void CheckUpgradeInAppPopUp(PageType page);
  bool CheckAndDisplayPopUp(int LvlNo);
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
  void ShowLCMoreGames();
  void HideLCMoreGames();
  void ShowSocialBtns();
  void HideSocialBtns();
  // --- the social actions: each opens its page or shares, then pays after 2 s ---
  void FacebookShare(int rewardCoins);
  void ShareIT();
  void FBLike(int rewardCoins);
  void YoutubeSubscribe(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void InstagramFollow(int rewardCoins);
  void ShowAchievements();
  void SubmitScore(int score);
  void UnlockAchievements(int LvlNo);
  void GoToPush();
  // Buttons: a rewarded video for coins paid through CallbacksController, and the ad
  // networks' diagnostic scene.
  void WatchVideoForCoins(int coins);
  void OpenAdsCheck();
  // The page's name as the log writes it ("Menu", "LvlSelection" ...).
  static std::string_view pageName(PageType page);

  const engine::Operations& operations() const override;

  std::string_view typeName() const override { return "AdManager"; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  engine::Routine openMenuAfter(float waitTime, bool IsFromXml);
  void OnSceneLoaded(int buildIndex);
  // The launch counter and the rotation's first positions, before the first frame.
  void startScheduling();
  void showRewardVideoAtPosition();
  bool pageOn(int entry) const;
  void openOffer(bool upgrades, bool discount);
  bool noAds() const;
  engine::Routine addCoinsLater(float waitTime, int coins, RewardDescType desc);
  void follow(const std::string& link, const char* usedKey, int rewardCoins);

  int sceneListener_ = 0;
};
