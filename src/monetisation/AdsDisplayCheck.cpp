/*
 * Shows ads from one chosen network at a time, with no fallback to another. The Admob and
 * IronSource methods test readiness and then either show or put up a notice; Vantor is asked
 * directly and reports failure later through the two result handlers. The inherited request flags
 * mark what has been asked for, and results other than Failed go on to AdController.
 */
#include "monetisation/AdsDisplayCheck.h"

#include "platform/core/Log.h"

using engine::Log;
using engine::ads::AdKind;
using engine::ads::PlacementResult;

void AdsDisplayCheck::ShowAdmobInterstitial() {
  Log::info("---------- Show Admob Interstitial Ad");
  if (admobInterstitialLoaded()) {
    Log::info("---------- Show Admob Interstitial Ad call..");
    admob()->show(AdKind::Interstitial);
  } else {
    notice("Admob ad not ready to display");
  }
}

void AdsDisplayCheck::ShowIronSourceInterstitial() {
  if (IsIronSourceInterstitialAvailable()) {
    Log::info("---- Show Ironsource Interstitial call");
    ironSource()->show(AdKind::Interstitial);
  } else {
    notice("Ironsource ad not ready to display");
    Log::info("------- Interstital ads not ready to display");
  }
}

void AdsDisplayCheck::ShowVantorAd() {
  // Logs the flag as the previous request left it, before this call sets it.
  Log::info(std::string("--------- Show VantorAd isRequested=") + (IsVantorAdRequested ? "True" : "False"));
  IsVantorAdRequested = true;
  showVantorPlacement(false);
}

void AdsDisplayCheck::ShowAdmobRewardBasedVideo() {
  Log::info(std::string("--------- ShowAdmobRewardBasedVideo isloaded=") + (admobRewardedLoaded() ? "True" : "False"));
  if (admobRewardedLoaded()) {
    Log::info("---------- Show Admob RewardBased Video call.. ");
    // Set before show(), so the flag already stands should an answer arrive during that call.
    IsRewardVideoRequested = true;
    admob()->show(AdKind::Rewarded);
  } else {
    notice("Admob Video not ready to display");
    Log::info("-------- Show Admob Video not ready to display");
    nothingToShow();
  }
}

void AdsDisplayCheck::ShowIronSourceRewardVideo() {
  // The flag is shared with Admob's rewarded video, so a request marked by either network stops
  // this one with a log line and no notice.
  if (IsRewardVideoRequested) {
    Log::info("-------- Show IronSource Reward is returning ISRewardVideoRequested true");
  } else if (IsIronSourceRewardVideoAvailable()) {
    Log::info("---- Show IronSource RewardVideo call");
    IsRewardVideoRequested = true;
    ironSource()->show(AdKind::Rewarded);
  } else {
    notice("IronSource Video not ready to display");
    Log::info("----------- Show IronSource Video Not Ready to display");
    nothingToShow();
  }
}

void AdsDisplayCheck::onVantorInterstitialResult(PlacementResult result) {
  if (result != PlacementResult::Failed) {
    AdController::onVantorInterstitialResult(result);
    return;
  }
  // Takes back the mark that ShowVantorAd() set.
  IsVantorAdRequested = false;
  Log::info("-------- Vantor AdCallbackHandler");
  Log::info("-------- Vantor Interstitial Ads Failed trying to call other ads");
  Log::info("-------- Vantor Ads Failed");
  notice("Vantor Ads Failed");
}

void AdsDisplayCheck::onVantorRewardedResult(PlacementResult result) {
  if (result != PlacementResult::Failed) {
    AdController::onVantorRewardedResult(result);
    return;
  }
  // Both marks are dropped together: were IsRewardVideoRequested left true,
  // ShowIronSourceRewardVideo() would go on turning requests away.
  IsRewardVideoRequested = false;
  IsVantorVideoRequested = false;
  Log::info("------- Vantor Video AdCallbackhandler");
  notice("Vantor Video Failed to display");
  Log::info("-------- Vantor Video Not ready to display");
  nothingToShow();
}
