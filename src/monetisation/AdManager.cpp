/*
 * Carries a launch from the first scene to the menu and then turns each screen's RunActions() call
 * into ads, videos, prompts and offers. Interstitials are loaded early and shown later through
 * invoke() timers, so the conditions are tested again when ShowAd() finally runs. LastAdShownTime
 * and the two rotation positions are shared between loading and showing: a request prepares the
 * entry that the next show will use, and a show then moves the rotation on. startScheduling() has
 * to set those positions first, because a negative position makes both show paths refuse. Visit
 * counts, the session count and purchase marks live in Prefs and so outlast the run.
 */
#include "monetisation/AdManager.h"

#include "monetisation/AdController.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/InAppController.h"
#include "monetisation/LevelsInAppPage.h"
#include "monetisation/RatePage.h"
#include "monetisation/ServiceHooks.h"
#include "monetisation/SharePage.h"
#include "monetisation/UpgradesInAppPage.h"
#include "monetisation/WebViewController.h"
#include "monetisation/WelcomeGiftPage.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/Notice.h"
#include "platform/net/Url.h"
#include "platform/net/WebClient.h"
#include "platform/store/Prefs.h"
#include "services/PlayServicesController.h"

namespace {
constexpr const char* kGiftKey = "IsGotWelcomeGift";
const char* boolText(bool b) { return b ? "True" : "False"; }

// %g keeps six significant digits, so 123.456789 is logged as 123.457 and 1234567 as 1.23457e+06.
// Use it for log text only; the time comparisons work on the doubles themselves.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Gives -1 for a position outside the list, including the -1 that stands before the first search.
// No network has that number, so the callers' switches fall to their default case.
int entryAt(const std::vector<int>& list, int position) {
  return position >= 0 && static_cast<std::size_t>(position) < list.size() ? list[static_cast<std::size_t>(position)]
                                                                           : -1;
}

// Null while no AdController is registered, so callers test the result before using it.
AdController* facade() { return AdController::instance.get(); }

void show(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o) o->setActive(shown);
}
}  // namespace

// The table follows the order of GameCategory, so a new category needs its file at the same place
// and a new upper bound. Racing is 3 and gives "ads2018/Racing.xml"; Other is 7 and gives
// "ads2018/Innovative.xml".
std::string AdManager::menuAdFile(GameCategory category) {
  static const char* const kFiles[] = {"Driving.xml", "Simulation.xml", "Action.xml", "Racing.xml",
                                       "Casual.xml",  "Tapping.xml",    "Match3.xml", "Innovative.xml"};
  const int i = static_cast<int>(category);
  return i >= 0 && i < 8 ? std::string("ads2018/") + kFiles[i] : std::string();
}

// Backdating the last ad by one full gap makes the first interstitial due at time 0: -90 + 90 = 0.
// AdDelay is read afresh at each check, so a value raised to 120 afterwards moves that first
// moment to 30 s.
void AdManager::onCreate() {
  instance = this;
  LastAdShownTime = -static_cast<float>(AdDelay);
  MenuAdUrl = menuAdFile(Game_Category);
}

// The listener captures this object, so it must not outlive it; onDisable() takes it off again
// with the id kept here.
void AdManager::onEnable() {
  sceneListener_ = world().addSceneLoadedListener(
      [this](const engine::SceneInfo& scene) { OnSceneLoaded(scene.buildIndex); });
}

void AdManager::onDisable() {
  if (sceneListener_) world().removeSceneLoadedListener(sceneListener_);
  // 0 means no listener is registered, which keeps a second disable from removing the same id
  // twice.
  sceneListener_ = 0;
}

void AdManager::onDestroy() {
  // Clears the shared reference only while it still points here, so a later AdManager that has
  // replaced this one stays registered.
  if (instance.get() == this) instance = nullptr;
}

void AdManager::onStart() {
  // Only a launch that starts in the first scene hands over to the menu; a launch straight into
  // a ride keeps the welcome gift for a launch that opens the menu.
  if (world().scene().buildIndex == 0) {
    show(Loading, true);
    LoadFirstScene();
  }
  startScheduling();
}

bool AdManager::isWifi_OR_Data_Availble() const {
  return engine::WebClient::of(world()).reachable(ConfigHost);
}

std::string AdManager::hostUrl(const std::string& pathOrLink) const {
  return engine::resolveUrl(ConfigHost, pathOrLink);
}

// Works in two passes on a fresh install. The first finds no gift key, saves it and opens the gift
// page; a later call finds the key and goes on to the menu. With the key already saved, the first
// call starts the menu timer at once.
void AdManager::LoadFirstScene() {
  engine::Log::info("------- LoadFirstScene");
  show(Loading, false);
  engine::Prefs& prefs = world().prefs();
  if (prefs.hasKey(kGiftKey)) {
    if (!IsMenuLoaded) {
      engine::Log::info("------OpenMenuScene");
      show(Loading, true);
      // With the picture already here the wait is 0; otherwise this is the fallback timer of
      // kMenuWait, 8 s. It is not cancelled when a shorter one is started, since openMenuAfter()
      // sorts out which of them loads the scene.
      OpenMenuScene(menuAdImg ? 0.0f : kMenuWait, false);
    }
    return;
  }
  engine::Log::info("------Give welcome gift");
  // Written before the page opens: leaving with the gift open never offers it again.
  prefs.setString(kGiftKey, "true");
  if (WelcomeGiftPage::instance) {
    WelcomeGiftPage::instance->Open();
  } else {
    // The recursion goes one level deep only: the key was saved just above, so the second call
    // takes the hasKey branch.
    LoadFirstScene();  // a first scene without the page goes on to the menu
  }
}

void AdManager::OpenMenuScene(float waitTime, bool IsFromXml) { startRoutine(openMenuAfter(waitTime, IsFromXml)); }

engine::Routine AdManager::openMenuAfter(float waitTime, bool IsFromXml) {
  co_await engine::wait(waitTime);
  // Tested after the wait, not before, because several of these routines can be pending together.
  // The first to wake loads the menu and sets IsMenuLoaded; the others then end here. The scene
  // test stops a timer that wakes after the player has left the first scene.
  if (IsMenuLoaded || world().scene().buildIndex != 0) co_return;
  engine::Log::info(std::string("-------- CallToOpenMenuScene IsFromXml=") + boolText(IsFromXml));
  world().loadScene(1);
  IsMenuLoaded = true;
}

void AdManager::OnSceneLoaded(int buildIndex) {
  engine::Log::info("----- OnSceneLoaded mode=Single");
  // Build index 1 is the menu, the same index openMenuAfter() loads.
  if (buildIndex != 1) return;
  show(Loading, false);
  // The hook comes last in the chain, so it is called only when the page is enabled, the picture
  // is here and the menu ad has not opened yet. If it returns false the flag stays clear, and the
  // next load of the menu tries again.
  if (AdInPages[0] == 1 && menuAdImg && !IsMenuAdOpened && ServiceHooks::openMenuAdPage &&
      ServiceHooks::openMenuAdPage())
    IsMenuAdOpened = true;
}

// ---------------------------------------------------------------------------------------------
// The scheduling half: page actions, rotation, ads, rewarded videos and offers.
// ---------------------------------------------------------------------------------------------

void AdManager::startScheduling() {
  engine::Prefs& prefs = world().prefs();
  // The member takes the count of earlier launches while Prefs gets the count including this one.
  // On a first launch that is 0 here and 1 in Prefs; the offer checks read Prefs again, so they
  // see 1.
  SessionCount = prefs.getInt("SessionCount", 0);
  prefs.setInt("SessionCount", SessionCount + 1);
  gameObject().setName("AdManager");
  SetInitialAdIndex();
}

// Starting from -1 lets the search's first step land on slot 0. With {1, 2, 3} both rotations
// begin at position 0, and with {0, 2, 3} at position 1. An empty list leaves -1, which the show
// methods take as nothing to show.
void AdManager::SetInitialAdIndex() {
  engine::Log::info("---- SetInitialAdIndex");
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
}

namespace {
// One search of a rotation list: skips empty slots, but takes at most three steps.
void nextIndex(const std::vector<int>& list, int& position, int& checks) {
  if (list.empty()) return;
  do {
    ++checks;
    ++position;
    if (position >= static_cast<int>(list.size())) position = 0;
  } while (list[static_cast<std::size_t>(position)] == 0 && checks < 3);
}
}  // namespace

void AdManager::setNextInterstitialAdIndex() { nextIndex(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount); }
void AdManager::setNextVideoAdIndex() {
  nextIndex(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

// Ties names to methods for calls made by string. The invoke() and cancelInvoke() calls in this
// class use "ShowAd", "RequestAdWithDelay", "ShowRatePopUp" and "ShowSharePopUp", so renaming one
// means changing both places.
const engine::Operations& AdManager::operations() const {
  static const engine::Operations ops{
      engine::op("ShowAd", &AdManager::ShowAd),
      engine::op("RequestAd", &AdManager::RequestAd),
      engine::op("RequestAdWithDelay", &AdManager::RequestAdWithDelay),
      engine::op("RequestRewardVideo", &AdManager::RequestRewardVideo),
      engine::op("ShowRatePopUp", &AdManager::ShowRatePopUp),
      engine::op("ShowSharePopUp", &AdManager::ShowSharePopUp),
      engine::op("ShowMoreGames", &AdManager::ShowMoreGames),
      engine::op("ShowLeaderBoards", &AdManager::ShowLeaderBoards),
      engine::op("ShowAchievements", &AdManager::ShowAchievements),
      engine::op("GoToPush", &AdManager::GoToPush),
      engine::op("WatchVideoForCoins", &AdManager::WatchVideoForCoins),
      engine::op("OpenAdsCheck", &AdManager::OpenAdsCheck),
  };
  return ops;
}

std::string_view AdManager::pageName(PageType page) {
  switch (page) {
    case PageType::Menu: return "Menu";
    case PageType::LvlSelection: return "LvlSelection";
    case PageType::Upgrade: return "Upgrade";
    case PageType::InGame: return "InGame";
    case PageType::LC: return "LC";
    case PageType::LF: return "LF";
    case PageType::PreLF: return "PreLF";
  }
  return "Unknown";
}

// An entry is on when it holds its own index plus one; any other value turns it off. With the
// built-in {1, 0, 0, 4, 0, 6}, entries 3 (LC) and 5 (LF) are on while 1, 2 and 4 are off. The
// index is not range-checked, so pass 0 to 5 only.
bool AdManager::pageOn(int entry) const { return AdInPages[static_cast<std::size_t>(entry)] == entry + 1; }

// ------------------------------------------------------------------ page actions

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
  engine::Log::info("----- RunActions pageType=" + std::string(pageName(CurrentPage)));
  switch (CurrentPage) {
    case PageType::Menu:
      ShowLCMoreGames();  // the next promoted game, each time the menu shows
      if (PlayServicesController::instance) PlayServicesController::instance->CheckAutoSignIn();
      // One offer check per menu visit: a pending level discount from a push takes the place of
      // the upgrade check.
      if (IsOpenLevelDiscountFrmPush) CheckLevelsInAppPopUp(PageType::Menu);
      else CheckUpgradeInAppPopUp(PageType::Menu);
      if (pageOn(1) || pageOn(2)) RequestAd();
      RequestRewardVideo();
      break;
    case PageType::LvlSelection:
      RequestRewardVideo();
      CheckLevelsInAppPopUp(PageType::LvlSelection);
      if (pageOn(1)) invoke("ShowAd", LsAdDelay);
      break;
    case PageType::Upgrade:
      RequestRewardVideo();
      CheckUpgradeInAppPopUp(PageType::Upgrade);
      if (pageOn(2)) invoke("ShowAd", LsAdDelay);
      break;
    case PageType::InGame:
      RequestRewardVideo();
      if (pageOn(3) || pageOn(4) || pageOn(5)) RequestAd();
      break;
    case PageType::LC:
      // The result is kept in isPopUpOpened but does not hold back the ad below, which runs on its
      // own LcAdDelay.
      isPopUpOpened = CheckAndDisplayPopUp(LvlNo);
      if (pageOn(3)) invoke("ShowAd", LcAdDelay);
      UnlockAchievements(LvlNo);
      if (score > 0) SubmitScore(score);
      break;
    case PageType::LF:
      if (pageOn(5)) invoke("ShowAd", LfAdDelay);
      break;
    case PageType::PreLF:
      if (pageOn(4)) invoke("ShowAd", PreLfAdDelay);
      break;
  }
}

// ------------------------------------------------------------------ interstitials

bool AdManager::noAds() const { return world().prefs().getString("NoAds", "false") == "true"; }

void AdManager::RequestAd() {
  engine::Log::info("-------Gameconcontroller RequestAd");
  if (noAds()) {
    engine::Log::info("----NoAds purchased so returning..");
    return;
  }
  if (!isWifi_OR_Data_Availble()) return;
  // Drops a load still waiting from an earlier screen, so repeated requests leave one timer, set
  // from the present time.
  cancelInvoke("RequestAdWithDelay");
  const double now = world().clock().time();
  const double gapEnd = static_cast<double>(LastAdShownTime) + AdDelay;
  // Inside the gap the load waits half of what is left, so that the ad has the other half to
  // arrive. With the last ad at 100 s, AdDelay 90 and now 130, the gap ends at 190 and the load
  // starts after 30 s, at 160.
  if (now < gapEnd) invoke("RequestAdWithDelay", static_cast<float>((gapEnd - now) * 0.5));
  else RequestAdWithDelay();
  engine::Log::info(std::string("------- Request Ad IsEnableVantorInterstitial=") +
                    boolText(facade() && facade()->IsEnableVantorInterstital));
}

void AdManager::RequestAdWithDelay() {
  AdController* ads = facade();
  const std::vector<int>& list = RotationAdsList;
  // IronSource and AdMob load only when the rotation stands on them, since that entry is the next
  // one ShowAd() will use. Vantor is merely enabled, wherever a 3 occurs in the list.
  const int current = entryAt(list, AdIndexAtRAdsList);
  if (ads && list.size() >= 2 && list[1] != 0 && current == 2) ads->RequestAdmobInterstitial();
  if (ads && !list.empty() && list[0] != 0 && current == 1) ads->LoadIronSourceInterstitial();
  if (ads && contains(list, 3)) ads->IsEnableVantorInterstital = true;
  engine::Log::info(std::string("------- Request Ad IsEnableVantorInterstitial=") +
                    boolText(ads && ads->IsEnableVantorInterstital));
}

// Usually runs from a timer, so it checks the purchase and the gap for itself; NoAds may have been
// bought since the timer was set.
void AdManager::ShowAd() {
  engine::Log::info("------------ Show Ad ----------- AdIndexAtRAdsList=" + std::to_string(AdIndexAtRAdsList));
  if (noAds()) {
    engine::Log::info("----NoAds purchased so returning..");
    return;
  }
  const double now = world().clock().time();
  const double gapEnd = static_cast<double>(LastAdShownTime) + AdDelay;
  const int entry = entryAt(RotationAdsList, AdIndexAtRAdsList);
  engine::Log::info("ShowAd time=" + number(now) + "ReqTime To AdDisplay=" + number(gapEnd) +
                    ":::Adindex=" + std::to_string(AdIndexAtRAdsList) + ":::AdType=" + std::to_string(entry) +
                    ":::count=" + std::to_string(RotationAdsList.size()));
  // A refusal changes neither the rotation nor LastAdShownTime, so the next call tries the same
  // entry. A call exactly at gapEnd is let through.
  if (AdIndexAtRAdsList < 0 || RotationAdsList.empty() || now < gapEnd) {
    engine::Log::error("------- Wait for addelay or Ads Not Activated");
    return;
  }
  AdController* ads = facade();
  switch (entry) {
    case 1:
      engine::Log::info("----- Show Iron source Interstitial Ad");
      if (ads) ads->ShowIronSourceInterstitial();
      break;
    case 2:
      engine::Log::info("----- Show Admobe Interstitial Ad");
      if (ads) ads->ShowAdmobInterstitial();
      break;
    case 3:
      engine::Log::info("----- Show Vantor interstitial Ad");
      if (ads) ads->ShowVantorAd();
      break;
    default:
      engine::Log::error("----------- Ads Not Activated");
      break;
  }
  // An empty slot still uses up the gap and moves the rotation on.
  LastAdShownTime = static_cast<float>(now);
  // Gives the search its full three steps again; without the reset it would stop after one step,
  // even on an empty slot.
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
}

// ------------------------------------------------------------------ rewarded videos

void AdManager::RequestRewardVideo() {
  AdController* ads = facade();
  if (!ads) return;
  for (const int e : RotationVideoAdsList)
    if (e == 2) ads->RequestAdmobRewardBasedVideo();
  for (const int e : RotationVideoAdsList) {
    if (e == 3) {
      ads->IsEnableVantorReward = true;
      break;
    }
    engine::Log::info(std::string("------- Request Ad IsEnableVantorReward=") + boolText(ads->IsEnableVantorReward));
  }
}

bool AdManager::rewardVideoInProgress() const {
  if (facade() && facade()->IsRewardVideoRequested) return true;
  // A fallback video (after a failed Vantor one) is on screen without the facade's flag.
  auto* service = engine::ads::AdService::of(world());
  const engine::ads::AdNetwork* showing = service ? service->showingNetwork() : nullptr;
  return showing && showing->showing()->kind == engine::ads::AdKind::Rewarded;
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  engine::Log::info("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList=" +
                    std::to_string(AdIndexAtVideoRAdsList));
  // Tested before anything is stored, so a second press cannot overwrite the coins and type of the
  // video already running.
  if (rewardVideoInProgress()) {
    engine::Log::info("------------ a rewarded video is showing already: nothing more starts");
    return;
  }
  VideoRewardCoins = coins;
  VideoRewardType = type;
  showRewardVideoAtPosition();
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  engine::Log::info("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=" +
                    std::to_string(AdIndexAtVideoRAdsList));
  if (rewardVideoInProgress()) {
    // The video on screen keeps its own callback; this press starts nothing.
    engine::Log::info("------------ a rewarded video is showing already: nothing more starts");
    return;
  }
  // Stored before the show call because VideoNotShown() may answer it within that same call. A
  // request refused above drops its callback without calling it.
  RewardSuccessEvent = std::move(SuccessCallback);
  showRewardVideoAtPosition();
}

void AdManager::showRewardVideoAtPosition() {
  AdController* ads = facade();
  if (AdIndexAtVideoRAdsList < 0 || RotationVideoAdsList.empty() || !ads) {
    // With no position, list or facade the waiting callback is answered at once and the rotation
    // stays where it is. An empty slot, by contrast, answers false below and still moves on.
    VideoNotShown();
    return;
  }
  switch (entryAt(RotationVideoAdsList, AdIndexAtVideoRAdsList)) {
    case 1:
      engine::Log::info("-------- Show Iron Source reward based video");
      ads->ShowIronSourceRewardVideo();
      break;
    case 2:
      engine::Log::info("-------- Show Admob reward based video");
      ads->ShowAdmobRewardBasedVideo();
      break;
    case 3:
      engine::Log::info("-------- Show Vantor reward based video");
      ads->ShowVantorRewardedVideoAd();
      break;
    default:
      VideoNotShown();
      break;
  }
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
}

void AdManager::VideoNotShown() {
  if (!RewardSuccessEvent) return;
  engine::Log::info("------- no rewarded video to show: the waiting reward is told so");
  RewardVideoCallback callback = std::move(RewardSuccessEvent);
  // A moved-from std::function may still hold something, so it is emptied explicitly. Doing so
  // before the call also keeps a new callback, stored by a retry from inside this one, from being
  // wiped.
  RewardSuccessEvent = nullptr;
  callback(false);
}

// The outcome goes to one receiver: the waiting callback if there is one, otherwise
// CallbacksController. A false result is passed on as well as a true one.
void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (RewardSuccessEvent) {
    // Cleared first: the callback may ask for the next video.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
    return;
  }
  if (CallbacksController::instance) CallbacksController::instance->VideoRewardCallback(isRewarded);
}

// ------------------------------------------------------------------ prompts and offers

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
  const bool online = isWifi_OR_Data_Availble();
  engine::Prefs& prefs = world().prefs();
  if (online && contains(RatingPopInLevels, LvlNo) && prefs.getString("IsRated", "false") == "false") {
    invoke("ShowRatePopUp", PopUpDelayTime);
    return true;
  }
  if (online && contains(SharingPopInLevels, LvlNo) && prefs.getString("IsFBShared", "false") == "false") {
    invoke("ShowSharePopUp", PopUpDelayTime);
    return true;
  }
  return false;
}

void AdManager::CheckUpgradeInAppPopUp(PageType page) {
  // Visits made offline or after the purchase return here and are not counted.
  if (!isWifi_OR_Data_Availble() || UpgradeUnlocked() == 1) return;
  engine::Prefs& prefs = world().prefs();
  SessionCount = prefs.getInt("SessionCount", 1);
  if (page == PageType::Upgrade) {
    PageNavigateCount = prefs.getInt("UpgradePageNavigationCount", 0) + 1;
    prefs.setInt("UpgradePageNavigationCount", PageNavigateCount);
    // With the built-in threshold of 2, the first visit stores 1, the second opens the offer and
    // sets the count back to 0, so every second counted visit brings it up. The count is kept
    // across launches.
    if (PageNavigateCount == UnlockPopIn_UP_LS[0]) {
      openOffer(true, false);
      prefs.setInt("UpgradePageNavigationCount", 0);
    }
  } else if (page == PageType::Menu) {
    // Shared with the levels check, so the menu opens at most one discount offer for as long as
    // this object lives.
    if (IsUpgradeShownInMenu) return;
    PageNavigateCount = prefs.getInt("MenuPageNavigationCount", 0) + 1;
    prefs.setInt("MenuPageNavigationCount", PageNavigateCount);
    // With the built-in {2, 3} the discount opens in the second and third sessions; a push opens
    // it in any session.
    if (IsOpenUpgradeDiscountFrmPush || contains(DiscountPopInMenu, SessionCount)) {
      openOffer(true, true);
      IsUpgradeShownInMenu = true;
      IsOpenUpgradeDiscountFrmPush = false;
    }
  }
  engine::Log::info("---CheckUpgradeInAppPopUp SessionCount=" + std::to_string(SessionCount) +
                    ":::pageNavigationCount=" + std::to_string(PageNavigateCount));
}

void AdManager::CheckLevelsInAppPopUp(PageType page) {
  if (!isWifi_OR_Data_Availble() || LevelsUnlocked() == 1) return;
  engine::Prefs& prefs = world().prefs();
  SessionCount = prefs.getInt("SessionCount", 1);
  if (page == PageType::LvlSelection) {
    PageNavigateCount = prefs.getInt("LevelsPageNavigationCount", 0) + 1;
    prefs.setInt("LevelsPageNavigationCount", PageNavigateCount);
    // Same scheme as the upgrade page with its own counter and threshold: the built-in 3 opens the
    // offer on every third counted visit.
    if (PageNavigateCount == UnlockPopIn_UP_LS[1]) {
      openOffer(false, false);
      prefs.setInt("LevelsPageNavigationCount", 0);
    }
  } else if (page == PageType::Menu) {
    if (IsUpgradeShownInMenu) return;
    PageNavigateCount = prefs.getInt("MenuPageNavigationCount", 0) + 1;
    prefs.setInt("MenuPageNavigationCount", PageNavigateCount);
    // Unlike upgrades, a levels offer in the menu depends on the push alone and ignores the
    // session list.
    if (IsOpenLevelDiscountFrmPush) {
      openOffer(false, true);
      IsOpenLevelDiscountFrmPush = false;
      IsUpgradeShownInMenu = true;
    }
  }
  engine::Log::info("---CheckLevelsInAppPopUp SessionCount=" + std::to_string(SessionCount) +
                    ":::pageNavigationCount=" + std::to_string(PageNavigateCount));
}

void AdManager::openOffer(bool upgrades, bool discount) {
  engine::Log::info(std::string("---- open ") + (upgrades ? "UpgradesInAppPage" : "LevelsInAppPage") +
                    " IsShowDiscountPop=" + boolText(discount));
  if (upgrades && UpgradesInAppPage::instance) {
    // Set before Open() so that the page already has the right variant when it opens.
    UpgradesInAppPage::instance->IsShowDiscountPop = discount;
    UpgradesInAppPage::instance->Open();
  }
  if (!upgrades && LevelsInAppPage::instance) {
    LevelsInAppPage::instance->IsShowDiscountPop = discount;
    LevelsInAppPage::instance->Open();
  }
}

// The marks are read from Prefs on each call and not cached, so a purchase stops the offers from
// the next check on. The checks treat only the value 1 as unlocked.
int AdManager::UpgradeUnlocked() const { return world().prefs().getInt(_sUpgradeUnlocked, 0); }
void AdManager::setUpgradeUnlocked(int value) { world().prefs().setInt(_sUpgradeUnlocked, value); }
int AdManager::LevelsUnlocked() const { return world().prefs().getInt(_sLevelsUnlocked, 0); }
void AdManager::setLevelsUnlocked(int value) { world().prefs().setInt(_sLevelsUnlocked, value); }

void AdManager::ShowRatePopUp() {
  engine::Log::info("---- open rate prompt");
  if (RatePage::instance) RatePage::instance->Open();
}

void AdManager::ShowSharePopUp() {
  engine::Log::info("---- open share prompt");
  if (SharePage::instance) SharePage::instance->Open();
}

// ------------------------------------------------------------------ coins, purchases, services

void AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  startRoutine(addCoinsLater(waitTime, coins, TypeofDesc));
}

// Takes its arguments by value, since the caller has returned by the time the wait ends.
// CallbacksController is looked up after the wait for the same reason: it may have gone or been
// replaced meanwhile.
engine::Routine AdManager::addCoinsLater(float waitTime, int coins, RewardDescType desc) {
  co_await engine::wait(waitTime);
  if (CallbacksController::instance) CallbacksController::instance->AddCoins(coins, desc, RewardType::Coins);
}

void AdManager::BuyItem(int index, bool IsNonConsumable, engine::GameObject* BuyBtn) {
  if (InAppController* store = InAppController::instance()) store->BuyProductID(index, IsNonConsumable, BuyBtn);
}

void AdManager::ShowMoreGames() {
  if (WebViewController::instance) WebViewController::instance->ShowMoreGames();
}

void AdManager::ShowToast(const std::string& msg) {
  if (WebViewController::instance) WebViewController::instance->ShowToastMsg(msg);
  else engine::Notice::show(world(), msg);  // a ride started without the first scene
}

void AdManager::ShowLeaderBoards() {
  if (PlayServicesController::instance) PlayServicesController::instance->ShowLeaderBoards();
}

void AdManager::ShowAchievements() {
  if (PlayServicesController::instance) PlayServicesController::instance->ShowAchievements();
}

// Passes on any score it is given; the test for a score above 0 is made in RunActions().
void AdManager::SubmitScore(int score) {
  if (PlayServicesController::instance) PlayServicesController::instance->SubmitScoreToLB(score);
}

void AdManager::UnlockAchievements(int LvlNo) {
  if (PlayServicesController::instance) PlayServicesController::instance->Check_UnlockAchievement(LvlNo);
}

void AdManager::GoToPush() { world().loadScene("PushController"); }

void AdManager::WatchVideoForCoins(int coins) { ShowRewardVideo(coins, RewardType::Coins); }

void AdManager::OpenAdsCheck() { world().loadScene("MenuSample"); }
