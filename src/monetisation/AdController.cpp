/*
 * Routes requests for interstitials and rewarded videos to AdMob, IronSource or Vantor. A Show
 * method tests its own network first and then tries the others. AdMob and IronSource answer
 * through listeners registered in onStart, Vantor through the handler passed with each placement.
 * Those answers clear the request flags, and for rewarded videos they also pass the outcome to
 * AdManager, so a flag must be set before the network is called. Interstitials share none of the
 * rewarded flags and report nothing back.
 */
#include "monetisation/AdController.h"

#include <cstdio>

#include "monetisation/AdManager.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/Notice.h"

using engine::Log;
using engine::ads::AdEvent;
using engine::ads::AdEventType;
using engine::ads::AdKind;
using engine::ads::AdNetwork;
using engine::ads::PlacementResult;

namespace {

// Returns a plain C string, so a log line that joins it with + needs a std::string on the left;
// that is why the call sites wrap their first literal.
const char* flag(bool b) { return b ? "True" : "False"; }

constexpr const char* kVideoNotReady = "Video not ready to display";

}  // namespace

const engine::Operations& AdController::operations() const {
  // Built once, on the first call, and shared by all instances. The Show entries that are virtual
  // still dispatch through the member pointer, so a subclass's override is the one that runs.
  static const engine::Operations ops{
      engine::op("RequestAdmobInterstitial", &AdController::RequestAdmobInterstitial),
      engine::op("LoadIronSourceInterstitial", &AdController::LoadIronSourceInterstitial),
      engine::op("RequestAdmobRewardBasedVideo", &AdController::RequestAdmobRewardBasedVideo),
      engine::op("ShowAdmobInterstitial", &AdController::ShowAdmobInterstitial),
      engine::op("ShowIronSourceInterstitial", &AdController::ShowIronSourceInterstitial),
      engine::op("ShowVantorAd", &AdController::ShowVantorAd),
      engine::op("ShowAdmobRewardBasedVideo", &AdController::ShowAdmobRewardBasedVideo),
      engine::op("ShowIronSourceRewardVideo", &AdController::ShowIronSourceRewardVideo),
      engine::op("ShowVantorRewardedVideoAd", &AdController::ShowVantorRewardedVideoAd),
      engine::op("ValidateIntegration", &AdController::ValidateIntegration),
  };
  return ops;
}

// ------------------------------------------------------------------ life

void AdController::registerInstance() { instance = this; }

void AdController::unregisterInstance() {
  // Clears the shared pointer only while it still refers to this object, so destroying an older
  // controller does not unregister a newer one that has taken its place.
  if (instance.get() == this) instance = nullptr;
}

void AdController::onCreate() { registerInstance(); }

// The three lookups ask the world for the ad service on every call and give null when there is
// none, so callers test the result before using it.
AdNetwork* AdController::admob() const {
  auto* s = engine::ads::AdService::of(world());
  return s ? &s->admob() : nullptr;
}
AdNetwork* AdController::ironSource() const {
  auto* s = engine::ads::AdService::of(world());
  return s ? &s->ironSource() : nullptr;
}
AdNetwork* AdController::vantor() const {
  auto* s = engine::ads::AdService::of(world());
  return s ? &s->vantor() : nullptr;
}

void AdController::onStart() {
  // A rewarded request made before this point sets its flag but loads nothing, because
  // AdmobRewardBasedVideo is still null. Clearing the flag here lets the next request through.
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  engine::Ref<AdController> self(this);
  if (AdNetwork* a = admob()) {
    a->initialise(AdmobAdUnitID);
    AdmobRewardBasedVideo = a;
    // The callback holds a Ref and tests it on each event, so an event that finds the controller
    // gone is dropped instead of calling into a dead object.
    admobListener_ = a->addListener([self](const AdEvent& e) {
      if (self) self->onAdmobEvent(e);
    });
  }
  if (AdNetwork* i = ironSource()) {
    // The listener goes in before the initialise calls further down, so that events raised while
    // IronSource starts up are already heard.
    ironSourceListener_ = i->addListener([self](const AdEvent& e) {
      if (self) self->onIronSourceEvent(e);
    });
  }
  // Vantor gets no listener: its results arrive through the handler that showVantorPlacement
  // passes along. It is started only on devices it supports.
  if (AdNetwork* v = vantor(); v && v->deviceSupported()) v->initialise(VantorGameID);
  if (AdNetwork* i = ironSource()) {
    // IronSource is initialised once per ad kind, since both the rewarded and the interstitial
    // paths use it.
    i->initialise(IronSourceID, AdKind::Rewarded);
    i->initialise(IronSourceID, AdKind::Interstitial);
    i->followNetworkState(true);
  }
}

void AdController::onDestroy() {
  // Removes the callbacks by the ids kept from onStart. The networks belong to the ad service, so
  // they are looked up again here, and skipped when the service is no longer there.
  if (AdNetwork* a = admob()) a->removeListener(admobListener_);
  if (AdNetwork* i = ironSource()) i->removeListener(ironSourceListener_);
  unregisterInstance();
}

void AdController::onApplicationPause(bool paused) {
  Log::info(std::string("----------- OnApplicationPause isPaused=") + flag(paused));
  // Only IronSource is told about pausing and resuming; the other two networks get no call from
  // here.
  if (AdNetwork* i = ironSource()) i->setPaused(paused);
}

// ------------------------------------------------------------------ small helpers

bool AdController::admobInterstitialLoaded() const {
  // Needs both the handle flag and a finished load. The flag is already true while the ad is still
  // loading, so it is not enough on its own.
  return AdmobInterstitial && admob() && admob()->isLoaded(AdKind::Interstitial);
}
bool AdController::admobRewardedLoaded() const { return admob() && admob()->isLoaded(AdKind::Rewarded); }
bool AdController::IsIronSourceInterstitialAvailable() const {
  return ironSource() && ironSource()->isLoaded(AdKind::Interstitial);
}
bool AdController::IsIronSourceRewardVideoAvailable() const {
  return ironSource() && ironSource()->isLoaded(AdKind::Rewarded);
}
bool AdController::IsAnyRewardVideoReady() const {
  // Answers false while a video is in progress, whatever the networks have loaded. Vantor counts
  // only when it is enabled and its placement is ready, so with IsEnableVantorReward off only
  // AdMob and IronSource decide.
  return !IsRewardVideoRequested && (admobRewardedLoaded() || IsIronSourceRewardVideoAvailable() ||
                                     (IsEnableVantorReward && vantor() && vantor()->placementReady(AdKind::Rewarded)));
}

void AdController::ValidateIntegration() {
  Log::info("---- IronSource Validate Integration");
  if (AdNetwork* i = ironSource())
    Log::info(std::string("---- IronSource integration ") + (i->validateIntegration() ? "valid" : "incomplete"));
}

void AdController::notice(const std::string& text) const {
  // Uses AdManager's toast when a manager exists and otherwise shows the notice directly, so the
  // player is told even in a world without one.
  if (AdManager::instance) AdManager::instance->ShowToast(text);
  else engine::Notice::show(world(), text);
}

void AdController::report(bool rewarded) const {
  // Without an AdManager the outcome is simply dropped.
  if (AdManager::instance) AdManager::instance->VideoWatchedSuccessfully(rewarded);
}

void AdController::nothingToShow() const {
  if (AdManager::instance) AdManager::instance->VideoNotShown();
}

// Only writes a log line; the load itself is started by the caller.
void AdController::createAdRequest() const { Log::info("----- Admobe CreateAdRequest"); }

// ------------------------------------------------------------------ loading

void AdController::RequestAdmobInterstitial() {
  Log::info("----------  Admob RequestInterstitial Ad 11111111");
  // The flag stays true from creation until a LoadFailed or Closed event, so repeated calls while
  // an ad is loading or waiting to be shown do nothing.
  if (AdmobInterstitial) {
    Log::info("------ Admob Ad Ready Already(interstitial) so returning");
    return;
  }
  Log::info("---------- Admob RequestInterstitial Load ad call ..");
  AdNetwork* a = admob();
  if (!a) return;
  // When creation returns false, the flag still becomes true if the network already holds an
  // interstitial. The load below is asked for in either case.
  AdmobInterstitial = a->createInterstitial(AdmobAdUnitID) || a->hasInterstitial();
  createAdRequest();
  a->load(AdKind::Interstitial);
}

void AdController::LoadIronSourceInterstitial() {
  const bool available = IsIronSourceInterstitialAvailable();
  Log::info(std::string("---- Load Ironsource Interstitial is available=") + flag(available));
  // Loads only when nothing is ready, so an interstitial that is already available is kept for the
  // next show.
  if (!available && ironSource()) ironSource()->load(AdKind::Interstitial);
}

void AdController::RequestAdmobRewardBasedVideo() {
  // One load at a time: the flag stays set after a successful load too, and is cleared by
  // LoadFailed or by Closed. A caller that wants a new load must clear it first.
  if (IsRequestedAdmobRewardBasedVideo) {
    Log::info("---- Request Admob Reward based video alreay loaded so returing");
    return;
  }
  Log::info("---------- Request Admob RewardBasedVideo Load call..");
  IsRequestedAdmobRewardBasedVideo = true;
  createAdRequest();
  if (AdmobRewardBasedVideo) AdmobRewardBasedVideo->load(AdKind::Rewarded);
}

// ------------------------------------------------------------------ interstitials

void AdController::ShowAdmobInterstitial() {
  Log::info("---------- Show Admob Interstitial Ad");
  // Order of preference: AdMob, IronSource, then Vantor if enabled. When none applies the call
  // ends quietly, as a missed interstitial is not reported to AdManager.
  if (admobInterstitialLoaded()) {
    Log::info("---------- Show Admob Interstitial Ad call..");
    admob()->show(AdKind::Interstitial);
  } else if (IsIronSourceInterstitialAvailable()) {
    Log::info("---------- Show Irsonsource Interstitial Ad call.. as admob not ready");
    // Availability was tested just above, so this call goes to its first branch and shows the
    // IronSource ad.
    ShowIronSourceInterstitial();
  } else if (IsEnableVantorInterstital) {
    Log::info("---------- Show Vantor Interstitial Ad call.. as admob not ready");
    ShowVantorAd();
  }
}

void AdController::ShowIronSourceInterstitial() {
  const bool available = IsIronSourceInterstitialAvailable();
  Log::info(std::string("---- Show Ironsource Interstitial is Available=") + flag(available) +
            ":::IsEnableVantorInterstital=" + flag(IsEnableVantorInterstital));
  // The same chain starting from IronSource: it comes first, then AdMob, then Vantor if enabled.
  if (available) {
    Log::info("---- Show Ironsource Interstitial call");
    ironSource()->show(AdKind::Interstitial);
  } else if (admobInterstitialLoaded()) {
    Log::info("------ Show Admob Interstitial call as IronSource Failed");
    admob()->show(AdKind::Interstitial);
  } else if (IsEnableVantorInterstital) {
    Log::info("------ Show Vantor Interstitial call as IronSource Failed");
    ShowVantorAd();
  } else {
    Log::info("------- Interstital ads not ready to display");
  }
}

void AdController::showVantorPlacement(bool rewarded) {
  AdNetwork* v = vantor();
  engine::Ref<AdController> self(this);
  // The rewarded choice is captured by value, because the result may arrive after this method has
  // returned. It selects one of two virtual endings, which a subclass can replace.
  auto handler = [self, rewarded](PlacementResult r) {
    if (!self) return;
    if (rewarded) self->onVantorRewardedResult(r);
    else self->onVantorInterstitialResult(r);
  };
  if (v) v->showPlacement(rewarded ? std::string_view(VantorPlacementId) : std::string_view(), handler);
  else handler(PlacementResult::Failed);
}

void AdController::ShowVantorAd() {
  const bool ready = vantor() && vantor()->placementReady(AdKind::Interstitial);
  Log::info(std::string("--------- Show VantorAd isRequested=") + flag(IsVantorAdRequested) + "::IsReady=" +
            flag(ready));
  // Being unready ends the call without trying another network; the fallback in
  // onVantorInterstitialResult runs only for a placement that was started and then failed.
  if (IsVantorAdRequested || !ready) return;
  // Set before the placement starts, because the handler can run inside that call. Set afterwards,
  // it would stay true and block later Vantor interstitials.
  IsVantorAdRequested = true;
  showVantorPlacement(false);
}

void AdController::onVantorInterstitialResult(PlacementResult result) {
  // Cleared for each outcome before anything else, so a later ShowVantorAd is not refused.
  IsVantorAdRequested = false;
  Log::info("-------- Vantor AdCallbackHandler");
  switch (result) {
    case PlacementResult::Finished:
      Log::info("-------- Vantor Ad Finished. Rewarding player...");
      break;
    case PlacementResult::Skipped:
      Log::info("-------- Vantor Ad skipped.");
      break;
    case PlacementResult::Failed:
      Log::info("-------- Vantor Interstitial Ads Failed trying to call other ads");
      // Only a failure looks for a replacement, AdMob first and then IronSource. Vantor is not
      // asked again, which keeps a failing placement from looping.
      if (admobInterstitialLoaded()) {
        Log::info("--------show Admob Interstitial call as Vantor Failed");
        admob()->show(AdKind::Interstitial);
      } else if (IsIronSourceInterstitialAvailable()) {
        Log::info("-------- Show IronSrouce Interstitial call as Vantor Failed");
        ShowIronSourceInterstitial();
      } else {
        Log::info("-------- Vantor Ads Failed");
      }
      break;
  }
}

// ------------------------------------------------------------------ rewarded videos

void AdController::ShowAdmobRewardBasedVideo() {
  Log::info(std::string("--------- ShowAdmobRewardBasedVideo isloaded=") + flag(admobRewardedLoaded()));
  // This test comes first, so a second request during a running video is dropped with only a log
  // line: no notice, and no report to AdManager.
  if (IsRewardVideoRequested) {
    Log::info("-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true");
  } else if (admobRewardedLoaded()) {
    Log::info("---------- Show Admob RewardBased Video call.. ");
    // Raised before show, so that an event arriving during the call clears the flag afterwards and
    // not before it is set.
    IsRewardVideoRequested = true;
    admob()->show(AdKind::Rewarded);
  } else if (IsIronSourceRewardVideoAvailable()) {
    Log::info("---------- Show IronSource RewardBased Video call.. as Admob not ready ");
    IsRewardVideoRequested = true;
    ironSource()->show(AdKind::Rewarded);
  } else if (IsEnableVantorReward) {
    Log::info("---------- Show Vantor RewardBased Video call.. as Admob not ready ");
    // IsRewardVideoRequested is left alone here, because ShowVantorRewardedVideoAd sets it itself
    // and would return at once if it were already true.
    ShowVantorRewardedVideoAd();
  } else {
    // No network is left to try: the player sees a notice and AdManager learns that no video was
    // shown, which is a different call from a video that ended without reward.
    notice(kVideoNotReady);
    Log::info("-------- Show Admob Video not ready to display");
    nothingToShow();
  }
}

void AdController::ShowIronSourceRewardVideo() {
  const bool available = IsIronSourceRewardVideoAvailable();
  Log::info(std::string("---- Show IronSource RewardVideo available=") + flag(available) +
            ":::IsEnableVantorReward=" + flag(IsEnableVantorReward));
  // Same rules as ShowAdmobRewardBasedVideo with the first two networks swapped. For example, with
  // IronSource empty and AdMob loaded, the AdMob video plays and its Closed event reports the
  // outcome.
  if (IsRewardVideoRequested) {
    Log::info("-------- Show IronSource Reward is returning ISRewardVideoRequested true");
  } else if (available) {
    Log::info("---- Show IronSource RewardVideo call");
    IsRewardVideoRequested = true;
    ironSource()->show(AdKind::Rewarded);
  } else if (admobRewardedLoaded()) {
    Log::info("---- Show Admob RewardVideo call as IronSource Reward Failed");
    IsRewardVideoRequested = true;
    admob()->show(AdKind::Rewarded);
  } else if (IsEnableVantorReward) {
    Log::info("---- Show Vantor RewardVideo call as IronSource Reward Failed");
    ShowVantorRewardedVideoAd();
  } else {
    notice(kVideoNotReady);
    Log::info("----------- Show IronSource Video Not Ready to display");
    nothingToShow();
  }
}

// Starts the Vantor video without asking whether the placement is ready; a Failed result then
// leads to the other networks. IsRewardVideoRequested guards against a video of any network,
// IsVantorVideoRequested against a second Vantor placement.
void AdController::ShowVantorRewardedVideoAd() {
  Log::info("-------- Show Vantor RewardVideo 11111");
  if (IsRewardVideoRequested) {
    Log::info("-------- Show Vantor RewardVideo returning as IsRewardVideoRequested");
    return;
  }
  Log::info(std::string("--------- Show Vantor RewardBasedVideo IsVantorVideoRequested=") +
            flag(IsVantorVideoRequested));
  if (IsVantorVideoRequested) return;
  // Both flags must be up before the placement starts, since a missing network makes the handler
  // run, and clear them, within the call.
  IsRewardVideoRequested = true;
  IsVantorVideoRequested = true;
  showVantorPlacement(true);
}

void AdController::onVantorRewardedResult(PlacementResult result) {
  // Cleared before the outcome is reported, so code reacting to the report can ask for another
  // video.
  IsRewardVideoRequested = false;
  IsVantorVideoRequested = false;
  Log::info("------- Vantor Video AdCallbackhandler");
  switch (result) {
    case PlacementResult::Finished:
      Log::info("------- Vantor Reward Ad Finished. Rewarding player...");
      report(true);
      break;
    case PlacementResult::Skipped:
      Log::info("------- Vantor Reward Ad skipped.");
      report(false);
      break;
    case PlacementResult::Failed:
      Log::info("-------- Vantor Reward Ads Failed trying to call other ads");
      // When a replacement is shown nothing is reported here; the outcome comes later from that
      // network's Closed event. Only when both are empty is AdManager told that nothing was shown.
      if (IsIronSourceRewardVideoAvailable()) {
        Log::info("-------- Show IronSource Reward video call as Vantor Failed..");
        ironSource()->show(AdKind::Rewarded);
      } else if (admobRewardedLoaded()) {
        Log::info("-------- Show Admobe Reward video call as Vantor Failed..");
        admob()->show(AdKind::Rewarded);
      } else {
        notice(kVideoNotReady);
        Log::info("-------- Vantor Video Not ready to display");
        nothingToShow();
      }
      break;
  }
}

// ------------------------------------------------------------------ network events

void AdController::onAdmobEvent(const AdEvent& e) {
  // Both ad kinds share this listener, so interstitial events are handled and returned from first;
  // the switch further down sees only rewarded ones.
  if (e.kind == AdKind::Interstitial) {
    switch (e.type) {
      case AdEventType::Loaded: Log::info("------- Admob HandleAdLoaded event received"); break;
      case AdEventType::Opened: Log::info("------- Admob HandleAdOpened event received"); break;
      case AdEventType::LeftApplication: Log::info("-------- Admob HandleAdLeftApplication event received"); break;
      case AdEventType::LoadFailed:
        Log::info("------- Admob HandleFailedToReceiveAd event received with message: " + e.message);
        // The handle is destroyed and the flag lowered together, so the next
        // RequestAdmobInterstitial creates a new one instead of returning early. No reload is
        // started from here.
        if (admob()) admob()->destroyInterstitial();
        AdmobInterstitial = false;
        break;
      case AdEventType::Closed:
        Log::info("-------- Admob HandleAdClosed event received");
        if (admob()) admob()->destroyInterstitial();
        AdmobInterstitial = false;
        break;
      default: break;
    }
    return;
  }
  switch (e.type) {
    case AdEventType::Loaded: Log::info("-------- Admob HandleRewardBasedVideoLoaded event received"); break;
    case AdEventType::LeftApplication:
      Log::info("-------- Admob HandleRewardBasedVideoLeftApplication event received");
      break;
    case AdEventType::LoadFailed:
      Log::info("-------- Admob HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
      // Must be lowered before the retry, or RequestAdmobRewardBasedVideo would return at its
      // guard.
      IsRequestedAdmobRewardBasedVideo = false;
      // RequestCount limits the retries: the first failure finds 0, loads again and leaves 1; a
      // second failure finds 1 and stops. A Rewarded or Closed event sets it back to 0.
      if (RequestCount == 0) {
        RequestAdmobRewardBasedVideo();
        RequestCount = 1;
      }
      break;
    case AdEventType::Opened:
      // Forgets any earlier reward, so this video must earn its own.
      IsVideoRewarded = false;
      Log::info("-------- Admob HandleRewardBasedVideoOpened event received");
      break;
    case AdEventType::Started:
      IsVideoRewarded = false;
      Log::info("-------- Admob HandleRewardBasedVideoStarted event received");
      break;
    case AdEventType::Rewarded: {
      char amount[32];
      // The %g format drops trailing zeros: an amount of 10.0 is logged as 10 and 0.5 as 0.5.
      std::snprintf(amount, sizeof amount, "%g", e.amount);
      Log::info("-------- Admob HandleRewardBasedVideoRewarded event received for " + std::string(amount) + " " +
                e.message);
      // Only remembered here; AdManager hears of it when the video closes.
      IsVideoRewarded = true;
      RequestCount = 0;
      RequestAdmobRewardBasedVideo();
      break;
    }
    case AdEventType::Closed: {
      Log::info("-------- Admob HandleRewardBasedVideoClosed event received");
      // The flags go first, so a screen told of the outcome may ask for its next video.
      RequestCount = 0;
      IsRequestedAdmobRewardBasedVideo = false;
      IsRewardVideoRequested = false;
      // Copied before the reset, so the report carries this video's result while the member is
      // already clean for the next one.
      const bool rewarded = IsVideoRewarded;
      IsVideoRewarded = false;
      report(rewarded);
      // Preloads the next video. If the code called by report has already asked for one, the
      // request flag is up again and this call returns without a second load.
      RequestAdmobRewardBasedVideo();
      break;
    }
    default: break;
  }
}

void AdController::onIronSourceEvent(const AdEvent& e) {
  // Interstitial events are only logged. No state is kept for them, because availability is read
  // from the network whenever it is needed.
  if (e.kind == AdKind::Interstitial) {
    switch (e.type) {
      case AdEventType::Loaded: Log::info("------- IronSource Interstitial Ad Ready Event"); break;
      case AdEventType::LoadFailed: Log::info("------- IronSource Interstitial Ad load Failed Event=" + e.message); break;
      case AdEventType::ShowSucceeded: Log::info("------- IronSource Interstitial Ad Show Success Event"); break;
      case AdEventType::ShowFailed: Log::info("------- IronSource Interstitial Ad Show Failed Event"); break;
      case AdEventType::Clicked: Log::info("------- IronSource Interstitial Ad Clicked Event"); break;
      case AdEventType::Opened: Log::info("------- IronSource Interstitial Ad Opened Event"); break;
      case AdEventType::Closed: Log::info("------- IronSource Interstitial Ad Closed Event"); break;
      default: break;
    }
    return;
  }
  switch (e.type) {
    case AdEventType::Opened:
      IsVideoRewarded = false;
      Log::info("----- IronSource Reward video Opened event");
      break;
    case AdEventType::Rewarded:
      // Records the reward for the Closed event, which does the reporting. The in-progress flag is
      // already lowered at this point.
      IsVideoRewarded = true;
      IsRewardVideoRequested = false;
      Log::info("----- IronSource Reward video rewarded event");
      break;
    case AdEventType::Closed: {
      Log::info(std::string("----- IronSource Reward video Closed event IsVideoRewarded=") + flag(IsVideoRewarded));
      IsRewardVideoRequested = false;
      // Taken before the reset, so report still receives true for a video that earned its reward.
      const bool rewarded = IsVideoRewarded;
      IsVideoRewarded = false;
      report(rewarded);
      break;
    }
    case AdEventType::Started: Log::info("----- IronSource Reward video Started event"); break;
    case AdEventType::Ended: Log::info("----- IronSource Reward video Ended event"); break;
    case AdEventType::AvailabilityChanged:
      // Logged only; the Show methods ask the network for its current state instead of relying on
      // this event.
      Log::info(std::string("----- IronSource Reward video Availablity event available=") + flag(e.available));
      break;
    case AdEventType::ShowFailed:
      Log::info("----- IronSource Reward video show failed event");
      // Without this the in-progress flag would refuse every later video of the run.
      IsRewardVideoRequested = false;
      // A video that could not be shown counts as unrewarded, so AdManager still gets an outcome
      // for the request.
      report(false);
      break;
    default: break;
  }
}
