#pragma once

#include <string>
#include <string_view>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The one object that talks to the three ad networks (AdMob, IronSource and Vantor). The
// scheduler (AdManager) names the network that should serve an ad; this facade tries that
// network first and, when it has nothing ready, falls back to the others in a fixed order.
// It keeps the in-progress flag that stops two rewarded videos from overlapping, retries a
// failed AdMob rewarded load once, and reports every rewarded video's outcome back to
// AdManager::VideoWatchedSuccessfully. The networks' events arrive on the main thread.
class AdController : public engine::Component {
 public:
  static inline engine::Ref<AdController> instance;

  bool AdmobInterstitial = false;  // an AdMob interstitial handle exists (loading or loaded)
  engine::ads::AdNetwork* AdmobRewardBasedVideo = nullptr;  // AdMob's one shared rewarded object
  // Publisher identifiers: settings of the scene object.
  std::string AdmobAdUnitID = "lanesplit-admob-app";
  std::string AdmobRewardID = "lanesplit-admob-rewarded";
  std::string VantorGameID = "lanesplit-vantor";
  std::string IronSourceID = "lanesplit-ironsource";
  std::string VantorPlacementId = "rewardedVideo";
  bool IsVantorVideoRequested = false;
  bool IsVantorAdRequested = false;
  bool IsRequestedAdmobRewardBasedVideo = false;
  bool IsRewardVideoRequested = false;  // a rewarded video of any network is on screen
  bool IsVideoRewarded = false;
  bool IsEnableVantorInterstital = false;
  bool IsEnableVantorReward = false;
  int RequestCount = 0;

  void RequestAdmobInterstitial();
  void LoadIronSourceInterstitial();
  void RequestAdmobRewardBasedVideo();
  virtual void ShowAdmobInterstitial();
  virtual void ShowIronSourceInterstitial();
  virtual void ShowVantorAd();
  virtual void ShowAdmobRewardBasedVideo();
  virtual void ShowIronSourceRewardVideo();
  void ShowVantorRewardedVideoAd();
  bool IsIronSourceInterstitialAvailable() const;
  bool IsIronSourceRewardVideoAvailable() const;
  void ValidateIntegration();
  // Some network could show a rewarded video now (the pre-ride offers ask before offering).
  bool IsAnyRewardVideoReady() const;

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "AdController"; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  // The twin of the diagnostic page keeps its own instance and its own Vantor endings.
  virtual void registerInstance();
  virtual void unregisterInstance();
  virtual void onVantorInterstitialResult(engine::ads::PlacementResult result);
  virtual void onVantorRewardedResult(engine::ads::PlacementResult result);

  engine::ads::AdNetwork* admob() const;
  engine::ads::AdNetwork* ironSource() const;
  engine::ads::AdNetwork* vantor() const;
  bool admobInterstitialLoaded() const;
  bool admobRewardedLoaded() const;
  void showVantorPlacement(bool rewarded);
  void notice(const std::string& text) const;
  // A rewarded video ended (the outcome goes to AdManager), or none could be shown at all.
  void report(bool rewarded) const;
  void nothingToShow() const;

 private:
  void onAdmobEvent(const engine::ads::AdEvent& e);
  void onIronSourceEvent(const engine::ads::AdEvent& e);
  void createAdRequest() const;

  int admobListener_ = 0;
  int ironSourceListener_ = 0;
};
