#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdSettings.h"

namespace engine {
class Random;
}

namespace engine::ads {

enum class AdKind { Interstitial, Rewarded };

// Everything a network can report. Each style raises only its own set:
//   AdMob interstitial: Loaded, LoadFailed, Opened, Closed, LeftApplication;
//   AdMob rewarded (one shared object): Loaded, LoadFailed, Opened, Started, Rewarded, Closed,
//     LeftApplication;
//   IronSource interstitial: Loaded (ready), LoadFailed, ShowSucceeded, ShowFailed, Clicked,
//     Opened, Closed;
//   IronSource rewarded: Opened, Closed, AvailabilityChanged, Started, Ended, Rewarded
//     (placement), ShowFailed;
//   Vantor: no events; a shown placement ends with its result handler.
enum class AdEventType {
  Loaded,
  LoadFailed,
  Opened,
  Started,
  Rewarded,
  Ended,
  Closed,
  LeftApplication,
  ShowSucceeded,
  ShowFailed,
  Clicked,
  AvailabilityChanged,
};

struct AdEvent {
  AdKind kind = AdKind::Interstitial;
  AdEventType type = AdEventType::Loaded;
  std::string message;     // load or show error; reward type or placement for Rewarded
  double amount = 0.0;     // AdMob reward amount
  bool available = false;  // AvailabilityChanged
};

enum class PlacementResult { Failed, Skipped, Finished };

// One local ad network, standing in for a phone's ad SDK. The same class serves the three
// networks of the game; its style decides which operations make sense and which events it
// raises. Loads complete after the configured latency and succeed by the fill draw; a show
// puts the ad on screen (see AdService) until it has run its length or the viewer closes it.
// Everything is reported on the main thread, from update(), never from inside a call.
class AdNetwork {
 public:
  enum class Style { AdMob, IronSource, Vantor };
  using Listener = std::function<void(const AdEvent&)>;
  using ResultHandler = std::function<void(PlacementResult)>;

  // The ad on screen, for the ad service to present.
  struct Showing {
    AdKind kind = AdKind::Interstitial;
    double opened = 0.0;   // unscaled seconds
    double length = 0.0;   // seconds until it ends by itself
    std::optional<double> viewerCloses;  // a drawn early close, seconds after opening
  };

  AdNetwork(Style style, NetworkSettings settings, Random& draws);

  Style style() const { return style_; }
  std::string_view name() const;
  const NetworkSettings& settings() const { return settings_; }
  void setSettings(const NetworkSettings& settings) { settings_ = settings; }

  // --- set-up
  bool deviceSupported() const { return settings_.supported; }
  // AdMob and Vantor: one call; Vantor then keeps both of its placements loaded by itself.
  void initialise(std::string_view id);
  // IronSource: one call per unit; its rewarded unit then keeps a video loaded by itself.
  void initialise(std::string_view key, AdKind unit);
  bool initialised(AdKind unit) const { return unit == AdKind::Rewarded ? rewardedInit_ : interstitialInit_; }
  void followNetworkState(bool follow) { followsNetwork_ = follow; }
  bool followsNetworkState() const { return followsNetwork_; }
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  // True when the network was set up for every unit it has.
  bool validateIntegration() const;

  // Events go to the most recently added listener only: a diagnostic page takes them over
  // while it lives, and removing its listener hands them back.
  int addListener(Listener listener);
  void removeListener(int id);

  // --- the AdMob interstitial handle: created per request, destroyed after a close or a failure
  bool createInterstitial(std::string_view adUnit);
  void destroyInterstitial();
  bool hasInterstitial() const { return interstitialHandle_; }

  // --- loading: AdMob (both kinds) and the IronSource interstitial are loaded on request; a
  // load already under way or done is not started again.
  void load(AdKind kind);
  bool isLoaded(AdKind kind) const { return slot(kind).loaded; }
  bool isLoading(AdKind kind) const { return slot(kind).due.has_value(); }

  // --- showing. False when nothing was loaded (the call then does nothing); a show that fails
  // later reports through the network's own event or result.
  bool show(AdKind kind);
  // Vantor: shows a placement ("" the default interstitial one) with no readiness test; an
  // empty placement ends Failed.
  void showPlacement(std::string_view placement, ResultHandler handler);
  bool placementReady(AdKind kind) const { return isLoaded(kind); }

  // --- what the ad service drives, each frame: first advance (due loads, the ad on screen
  // ending by itself), then deliver the events that are due.
  void advance(double now);
  void deliver(double now);
  const std::optional<Showing>& showing() const { return showing_; }
  // The ad on screen ends: `watched` when it ran to its end, false when closed early.
  void finishShowing(bool watched);
  // Anything else is on screen (another network's ad): a show now fails.
  void setScreenBusy(bool busy) { screenBusy_ = busy; }

 private:
  struct Slot {
    bool loaded = false;
    std::optional<double> due;  // a load under way ends then
    bool autoLoad = false;      // the network keeps this one loaded by itself
  };
  struct Pending {
    double due;
    AdEvent event;
    std::optional<PlacementResult> result;  // Vantor: a placement's end, for its handler
  };

  Slot& slot(AdKind kind) { return kind == AdKind::Rewarded ? rewarded_ : interstitial_; }
  const Slot& slot(AdKind kind) const { return kind == AdKind::Rewarded ? rewarded_ : interstitial_; }
  void startLoad(AdKind kind, double now);
  bool drawFill();
  void raise(AdKind kind, AdEventType type, std::string message = {}, double delay = 0.0);
  bool beginShowing(AdKind kind);
  void failShow(AdKind kind);

  Style style_;
  NetworkSettings settings_;
  Random& draws_;
  double now_ = 0.0;
  Slot interstitial_;
  Slot rewarded_;
  bool interstitialHandle_ = false;
  bool interstitialInit_ = false;
  bool rewardedInit_ = false;
  bool followsNetwork_ = false;
  bool paused_ = false;
  bool screenBusy_ = false;
  std::optional<Showing> showing_;
  ResultHandler result_;  // Vantor: the shown placement's handler
  std::vector<Pending> pending_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine::ads
