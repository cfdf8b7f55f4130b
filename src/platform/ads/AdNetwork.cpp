/*
 * Simulates an ad network on a clock the caller supplies, behaving in one of three styles. Loading
 * sets a due time on a slot; advance turns it into a filled or empty slot and ends an ad that has
 * run its course; outcomes are queued in pending_, and deliver hands out those that are due. Calls
 * between frames use the last time given to advance or deliver. Interstitial and rewarded ads have
 * a slot each, but one ad at most is on screen. Vantor reports shows through a result handler, the
 * other styles through listeners.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace engine::ads {

namespace {

constexpr double kRetryAfter = 5.0;     // a network that loads by itself tries again after a miss
constexpr double kFailureDelay = 0.1;   // a failed show reports almost at once
constexpr const char* kRewardType = "coins";
constexpr const char* kPlacement = "DefaultRewardedVideo";

AdEvent kindOnly(AdKind kind) {
  AdEvent e;
  e.kind = kind;
  return e;
}

}  // namespace

AdNetwork::AdNetwork(Style style, NetworkSettings settings, Random& draws)
    : style_(style), settings_(settings), draws_(draws) {}

std::string_view AdNetwork::name() const {
  switch (style_) {
    case Style::AdMob: return AdSettings::kNames[0];
    case Style::IronSource: return AdSettings::kNames[1];
    case Style::Vantor: return AdSettings::kNames[2];
  }
  return {};
}

void AdNetwork::initialise(std::string_view) {
  if (!settings_.supported) return;
  interstitialInit_ = rewardedInit_ = true;
  // The other styles only become initialised here; Vantor also starts loading both kinds by
  // itself.
  if (style_ != Style::Vantor) return;
  for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    Slot& s = slot(kind);
    s.autoLoad = true;
    if (!s.loaded && !s.due) startLoad(kind, now_);
  }
}

void AdNetwork::initialise(std::string_view, AdKind unit) {
  if (!settings_.supported) return;
  if (unit == AdKind::Interstitial) {
    interstitialInit_ = true;
    return;
  }
  rewardedInit_ = true;
  // A rewarded unit keeps itself loaded from here on, while an interstitial waits for a call to
  // load.
  rewarded_.autoLoad = true;
  if (!rewarded_.loaded && !rewarded_.due) startLoad(AdKind::Rewarded, now_);
}

bool AdNetwork::validateIntegration() const { return interstitialInit_ && rewardedInit_; }

int AdNetwork::addListener(Listener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void AdNetwork::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool AdNetwork::createInterstitial(std::string_view) {
  if (interstitialHandle_) return false;
  interstitialHandle_ = true;
  // A new handle starts empty, with no ad or pending load carried over.
  interstitial_ = Slot{};
  return true;
}

void AdNetwork::destroyInterstitial() {
  interstitialHandle_ = false;
  interstitial_ = Slot{};
}

void AdNetwork::startLoad(AdKind kind, double now) { slot(kind).due = now + settings_.latency; }

bool AdNetwork::drawFill() {
  // Drawn before the settings are looked at, so each finished load uses exactly one random number
  // whatever they say. With fill 0.7, a draw of 0.65 fills and 0.8 misses.
  const double draw = draws_.randReal(0.0f, 1.0f);
  return !settings_.loadFails && (settings_.fill >= 1.0 || (settings_.fill > 0.0 && draw < settings_.fill));
}

void AdNetwork::load(AdKind kind) {
  Slot& s = slot(kind);
  // A slot that loads itself, is full or is already loading ignores the request, and no event is
  // raised.
  if (s.autoLoad || s.loaded || s.due) return;
  // AdMob interstitials need createInterstitial first; without the handle the load fails like an
  // uninitialised one.
  const bool handleMissing = style_ == Style::AdMob && kind == AdKind::Interstitial && !interstitialHandle_;
  if (!initialised(kind) || handleMissing) {
    raise(kind, AdEventType::LoadFailed, "Not initialised");
    return;
  }
  startLoad(kind, now_);
}

void AdNetwork::raise(AdKind kind, AdEventType type, std::string message, double delay) {
  AdEvent event;
  event.kind = kind;
  event.type = type;
  event.message = std::move(message);
  // Availability is captured when the event is queued, not when it is delivered, so a later load
  // does not change it.
  if (type == AdEventType::AvailabilityChanged) event.available = rewarded_.loaded;
  if (type == AdEventType::Rewarded && style_ == Style::AdMob) event.amount = 1.0;
  pending_.push_back({now_ + delay, std::move(event), std::nullopt});
}

// False means no ad was ready or one is already on screen. True means the ad was used up, even if
// the show then fails and reports that through the queue.
bool AdNetwork::show(AdKind kind) {
  Slot& s = slot(kind);
  if (!s.loaded || showing_) return false;
  s.loaded = false;
  if (screenBusy_ || (settings_.showFail > 0.0 && draws_.randReal(0.0f, 1.0f) < settings_.showFail)) {
    failShow(kind);
    return true;
  }
  return beginShowing(kind);
}

void AdNetwork::showPlacement(std::string_view placement, ResultHandler handler) {
  // The placement name only selects the kind: empty is an interstitial, anything else a rewarded
  // ad.
  const AdKind kind = placement.empty() ? AdKind::Interstitial : AdKind::Rewarded;
  result_ = std::move(handler);
  // A refused show queues nothing itself, so the failure is queued here. When show returns true,
  // the result comes from failShow or finishShowing.
  if (!show(kind)) pending_.push_back({now_ + kFailureDelay, kindOnly(kind), PlacementResult::Failed});
}

void AdNetwork::failShow(AdKind kind) {
  switch (style_) {
    case Style::AdMob:
      // AdMob has no show-failure event: the ad closes at once, unwatched.
      raise(kind, AdEventType::Closed, {}, kFailureDelay);
      break;
    case Style::IronSource:
      raise(kind, AdEventType::ShowFailed, "Show failed", kFailureDelay);
      break;
    case Style::Vantor:
      pending_.push_back({now_ + kFailureDelay, kindOnly(kind), PlacementResult::Failed});
      break;
  }
  if (slot(kind).autoLoad) startLoad(kind, now_);
}

bool AdNetwork::beginShowing(AdKind kind) {
  Showing s;
  s.kind = kind;
  s.opened = now_;
  s.length = kind == AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  if (kind == AdKind::Rewarded && settings_.earlyClose > 0.0 &&
      draws_.randReal(0.0f, 1.0f) < settings_.earlyClose)
    s.viewerCloses = s.length * draws_.randReal(0.2f, 0.8f);
  showing_ = s;
  if (style_ == Style::Vantor) return true;
  raise(kind, AdEventType::Opened);
  if (style_ == Style::IronSource && kind == AdKind::Interstitial) raise(kind, AdEventType::ShowSucceeded);
  if (kind == AdKind::Rewarded) raise(kind, AdEventType::Started);
  // show has already emptied the slot, so this event reports the rewarded ad as unavailable.
  if (style_ == Style::IronSource && kind == AdKind::Rewarded) raise(kind, AdEventType::AvailabilityChanged);
  return true;
}

void AdNetwork::finishShowing(bool watched) {
  if (!showing_) return;
  const AdKind kind = showing_->kind;
  showing_.reset();
  if (style_ == Style::Vantor) {
    pending_.push_back({now_, kindOnly(kind), watched ? PlacementResult::Finished : PlacementResult::Skipped});
  } else {
    // The reward is queued ahead of Closed, so a listener knows the outcome by the time the ad
    // closes. An ad closed early raises Closed alone.
    if (kind == AdKind::Rewarded && watched) {
      if (style_ == Style::IronSource) raise(kind, AdEventType::Ended);
      raise(kind, AdEventType::Rewarded, style_ == Style::AdMob ? kRewardType : kPlacement);
    }
    raise(kind, AdEventType::Closed);
  }
  if (slot(kind).autoLoad) startLoad(kind, now_);
}

void AdNetwork::advance(double now) {
  now_ = now;
  for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    Slot& s = slot(kind);
    if (!s.due || *s.due > now) continue;
    s.due.reset();
    s.loaded = drawFill();  // drawn as the load ends, by the settings then
    const bool selfLoading = s.autoLoad;
    if (s.loaded) {
      // Vantor raises no event for a finished load.
      if (style_ == Style::IronSource && kind == AdKind::Rewarded) raise(kind, AdEventType::AvailabilityChanged);
      else if (style_ != Style::Vantor) raise(kind, AdEventType::Loaded);
      continue;
    }
    if (selfLoading) {
      startLoad(kind, now);
      // Replaces the due time just set, so retries are at least 5 seconds apart: latency 2 waits
      // 5, latency 8 waits 8. No failure event is raised.
      s.due = now + std::max(kRetryAfter, settings_.latency);
    } else {
      raise(kind, AdEventType::LoadFailed, settings_.loadFails ? "Network error" : "No fill");
    }
  }
  if (showing_) {
    const double shown = now - showing_->opened;
    // The early close is tested first, so a long frame that passes both points still counts as
    // unwatched.
    if (showing_->viewerCloses && shown >= *showing_->viewerCloses) finishShowing(false);
    else if (shown >= showing_->length) finishShowing(true);
  }
}

void AdNetwork::deliver(double now) {
  now_ = now;
  // Handlers may call back in (show again, load again); what they queue waits for the next frame.
  std::vector<Pending> due;
  // Due entries keep their queue order, so Opened precedes Closed even when one frame delivers
  // both.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) {
    if (p.result) {
      // Taken out before the call, so a handler that calls showPlacement again can store a new one
      // without losing it.
      ResultHandler handler = std::move(result_);
      result_ = nullptr;
      if (handler) handler(*p.result);
      continue;
    }
    if (!listeners_.empty()) {
      // Only the most recently added listener hears the event. It is copied first because it may
      // remove itself while running.
      Listener listener = listeners_.back().second;
      listener(p.event);
    }
  }
}

}  // namespace engine::ads
