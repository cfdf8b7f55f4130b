/*
 * Schedules reminders one at a time and reacts when one is opened. Once an application id is
 * known, the push service is started and the stored end of the chain is compared with the present
 * to decide how many reminders to add. Each accepted post triggers the next through the service's
 * callbacks, until the count runs out and the new end is stored. The static lasttime and
 * currentTime carry the chain's position between those callbacks, so they must be set before
 * SetNotification is called. The text index lives in the preferences and moves on only after a
 * success or a skip.
 */
#include "services/NotificationController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "monetisation/ServiceHooks.h"
#include "services/AdsBridge.h"

using engine::DateText::universalFull;
using engine::Log;
using engine::WallClock;

namespace {

// The presence of this key marks that a first chain was begun; its value is not read.
constexpr const char* kFirstTime = "firstTime";
constexpr const char* kLastUsedId = "LastUsedNotificationID";
// A gift larger than this is not one of ours.
constexpr int kMaxGiftCoins = 1000000;

// Rounds to whole seconds, so fractions of an hour survive: 1.5 becomes 5400 seconds.
std::chrono::seconds hours(double h) {
  return std::chrono::seconds(static_cast<long long>(std::llround(h * 3600.0)));
}

double hoursBetween(WallClock::TimePoint from, WallClock::TimePoint to) {
  return std::chrono::duration<double, std::ratio<3600>>(to - from).count();
}

std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The whole text must be a number from 1 to kMaxGiftCoins: "50" gives 50, while "50x", "0", "-5",
// an empty text and 1000001 give nothing.
std::optional<int> giftCoins(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value <= 0 || value > kMaxGiftCoins)
    return std::nullopt;
  return value;
}

}  // namespace

const engine::Operations& NotificationController::operations() const {
  static const engine::Operations ops{
      engine::op("initOneSignalLocally", &NotificationController::initOneSignalLocally),
      engine::op("GetTimeNSetNotification", &NotificationController::GetTimeNSetNotification),
      engine::op("GoToNextNotification", &NotificationController::GoToNextNotification),
      engine::op("sendTestNotification", &NotificationController::sendTestNotification),
  };
  return ops;
}

void NotificationController::onCreate() {
  // The hooks look up the static instance at call time instead of capturing this object, so they
  // do nothing once it is cleared.
  instance = this;
  // The configuration reader hands over the ids and starts the service through these.
  ServiceHooks::setOneSignalIds = [](const std::string& appId, const std::string& projectId) {
    if (!instance) return;
    instance->OneSignalAppID = appId;
    instance->GoogleProjectID = projectId;
  };
  ServiceHooks::initOneSignalLocally = [] {
    if (instance) instance->initOneSignalLocally();
  };
}

void NotificationController::onDestroy() {
  // If another controller has since taken over the instance, its hooks must survive this one's
  // destruction.
  if (instance.get() != this) return;
  instance = nullptr;
  ServiceHooks::setOneSignalIds = {};
  ServiceHooks::initOneSignalLocally = {};
}

void NotificationController::onStart() {
  Log::info("-------------- DateNow=" + engine::DateText::localForLog(WallClock::now()));
  push().setLogLevel(engine::PushService::LogLevel::Verbose, engine::PushService::LogLevel::None);
}

engine::PushService& NotificationController::push() { return engine::PushService::of(world()); }

void NotificationController::initOneSignalLocally() {
  Log::info("---------- initOneSignalLocally OneSignalAppID=" + OneSignalAppID);
  // The service starts once a run, whichever reader calls first.
  if (started_) return;
  std::string appId;
  if (!OneSignalAppID.empty()) {
    Log::info("----- init onesignal with external values");
    appId = OneSignalAppID;
  } else {
    const int category = AdsBridge::gameCategory();
    // The range check comes first because the category can be -1 and the list may be shorter than
    // the categories.
    if (category >= 0 && category < static_cast<int>(BuiltInAppIds.size())) appId = BuiltInAppIds[category];
    if (appId.empty()) return;  // no id for this category: no push service, no reminders
  }
  // Set only after an id was found, so a call that came too early can be repeated once the ids are
  // there.
  started_ = true;
  initOneSignalWithDisID(appId, GoogleProjectID);
}

void NotificationController::initOneSignalWithDisID(const std::string& appID, const std::string&) {
  Log::info("-------- initOneSignalWithDisID");
  // Handlers test this reference before use, because the service may call them long after this
  // method returns.
  engine::Ref<NotificationController> self(this);
  push()
      .startInit(appID)
      .handleNotificationReceived([self](const engine::PushService::Notification& n) {
        if (self) self->HandleNotificationReceived(n);
      })
      .handleNotificationOpened([self](const engine::PushService::Notification& n) {
        if (self) self->HandleNotificationOpened(n);
      })
      .endInit();
  push().setInFocusDisplaying(engine::PushService::Display::Notification);
  push().addPermissionObserver([](const engine::PushService::PermissionState& s) {
    Log::info(std::string("PERMISSION stateChanged enabled: ") + (s.enabled ? "True" : "False"));
  });
  push().addSubscriptionObserver([](const engine::PushService::SubscriptionState& s) {
    Log::info(std::string("SUBSCRIPTION stateChanged subscribed: ") + (s.subscribed ? "True" : "False"));
  });
  push().addEmailSubscriptionObserver([](bool subscribed) {
    Log::info(std::string("EMAIL SUBSCRIPTION stateChanged subscribed: ") + (subscribed ? "True" : "False"));
  });
  const auto state = push().subscriptionState();
  Log::info(std::string("pushState.subscriptionStatus.subscribed : ") + (state.subscribed ? "True" : "False"));
  Log::info("pushState.subscriptionStatus.userId : " + state.userId);
  GetTimeNSetNotification();
}

void NotificationController::storeTime(WallClock::TimePoint t) {
  world().prefs().setString(keyy, engine::DateText::roundTrip(t));
}

void NotificationController::newChain(bool storeNow) {
  NoOfNotificationsToSet = TotalNotivationsCount;
  lasttime = WallClock::now();
  currentTime = lasttime;
  SetNotification(NoOfNotificationsToSet);
  // With no readable time stored, this gives the next launch one to compare. If no post succeeds,
  // it reads as past then and a fresh chain is tried.
  if (storeNow) storeTime(lasttime);  // a later success overwrites it
}

void NotificationController::GetTimeNSetNotification() {
  engine::Prefs& store = world().prefs();
  // At least 1 for both: the interval is a divisor below, and the count is the upper bound of a
  // clamp that starts at 0.
  const int d = std::max(duration, 1);
  const int c = std::max(TotalNotivationsCount, 1);
  if (!store.hasKey(kFirstTime)) {
    Log::info("--------------- GetTimeNSetNotifications for firstTime");
    store.setString(kFirstTime, "false");
    newChain(true);
    return;
  }
  currentTime = WallClock::now();
  const auto stored = engine::DateText::parseRoundTrip(store.getString(keyy));
  if (!stored) {
    // Nothing to top up from: start over as if the chain had been delivered.
    Log::error("---------- NotificationTime could not be read: the chain counts as delivered");
    newChain(true);
    return;
  }
  const auto diff = std::chrono::duration_cast<std::chrono::seconds>(*stored - currentTime);
  const double h = hoursBetween(currentTime, *stored);
  Log::info("hours=" + std::to_string(diff.count() / 3600 % 24));
  Log::info("--------GetNSetNotifications diff=" + engine::DateText::span(diff) + "::hours=" + number(h));
  lasttime = *stored;
  // More than one interval ahead tops the chain up, and none left starts a new one. With one
  // interval or less still to run, neither branch applies and this launch adds nothing.
  if (h / d > 1.0) {
    const long long r = std::llround(std::nearbyint(h));  // ties to even
    // Hours missing to the next full interval. With d 48 and 84 hours left, 84 % 48 is 36, so
    // extra is 12.
    const long long extra = r % d != 0 ? d - r % d : 0;
    Log::info("extraTime=" + std::to_string(extra));
    // Counts the whole intervals used up. With d 48, c 3 and 84 hours left, (144 - 84) / 48 gives
    // 1 reminder to add; the clamp covers a stored time further ahead than a full chain.
    const int n = std::clamp((d * c - static_cast<int>(h)) / d, 0, c);
    Log::info("Notification setCount 22222=" + std::to_string(n));
    NoOfNotificationsToSet = n;
    if (n == 0) {
      // Nothing has been delivered since the chain was laid: it stays as it is.
      Log::info("---------- chain still ahead, nothing to add");
      return;
    }
    // Continuing that example, 48 * (3 - 1) - 12 is 84 hours from now, the old end of the chain,
    // so the added reminder falls at 132 hours.
    lasttime = currentTime + hours(static_cast<double>(d) * (c - n)) - hours(static_cast<double>(extra));
    SetNotification(n);
  } else if (h <= 0.0) {
    // The old stored time stays until a post is answered; being past, it makes the next launch try
    // again if no answer comes.
    newChain(false);
  }
}

void NotificationController::SetNotification(int NotificationsCount) {
  // The user id and token arrive through a callback, so the posting itself happens in post. Each
  // further reminder of the chain passes through here again.
  engine::Ref<NotificationController> self(this);
  push().idsAvailable([self, NotificationsCount](const std::string& userId, const std::string& pushToken) {
    if (self) self->post(NotificationsCount, userId, pushToken);
  });
}

bool NotificationController::nextRequest(const std::string& userId, WallClock::TimePoint sendAt, bool forTest,
                                         nlohmann::json& request) {
  const int count = static_cast<int>(LocalNotifications.size());
  for (int tried = 0; tried < count; ++tried) {
    // Read afresh on each pass, since a skip stores the advanced index. For a text that is not
    // skipped the caller advances it after success, so a failed post offers the same text next
    // time.
    NotificationIndex = world().prefs().getInt(kLastUsedId, 0);
    if (NotificationIndex < 0 || NotificationIndex >= count) NotificationIndex = 0;  // the list got shorter
    const std::size_t i = static_cast<std::size_t>(NotificationIndex);
    // The reward lists may be shorter than the text list: a missing type means no reward, and a
    // missing coin amount is sent as "0", which giftCoins refuses on opening.
    const int type = i < RewardTypeList.size() ? RewardTypeList[i] : None;
    nlohmann::json data;
    bool skip = false;
    switch (type) {
      case Coins: data = {{"coins", std::to_string(i < RewardCoins.size() ? RewardCoins[i] : 0)}}; break;
      case DiscountLevels:
        skip = AdsBridge::levelsUnlocked() == 1;
        data = {{"discount", "levels"}};
        break;
      // Both types are skipped once the upgrade unlock is set and carry the upgrade discount,
      // except that a test of NoAds carries no data.
      case DiscountUpgrades:
      case NoAds:
        skip = AdsBridge::upgradeUnlocked() == 1;
        if (!(forTest && type == NoAds)) data = {{"discount", "upgrade"}};
        break;
      default: break;
    }
    if (skip) {
      GoToNextNotification();
      continue;
    }
    request = {{"contents", {{"en", LocalNotifications[i]}}},
               {"include_player_ids", nlohmann::json::array({userId})},
               {"send_after", universalFull(sendAt)}};
    // A text without a reward leaves data null, and the request then has no such key.
    if (!data.is_null()) request["data"] = data;
    return true;
  }
  Log::info("---------- every notification text was skipped: nothing posted");
  return false;
}

void NotificationController::post(int n, const std::string& userId, const std::string& pushToken) {
  if (pushToken.empty()) {
    Log::info("Error Device not recognised");
    return;
  }
  if (LocalNotifications.empty()) {
    Log::error("---------- no notification texts");
    return;
  }
  const int d = std::max(duration, 1);
  nextTime = lasttime + hours(d);
  // Measured from currentTime, which stays fixed while the chain is laid. A new chain with a
  // 48-hour interval thus gets 48, 96 and 144 hours in turn.
  const double ahead = hoursBetween(currentTime, nextTime);
  Log::info("SetNotification nextTime=" + number(ahead) + ":::tm=" + number(ahead));
  nlohmann::json request;
  if (!nextRequest(userId, WallClock::now() + hours(ahead), false, request)) return;
  engine::Ref<NotificationController> self(this);
  push().postNotification(
      request,
      [self, n](const nlohmann::json&) {
        if (!self) return;
        self->GoToNextNotification();
        // Must move before the next SetNotification, because post adds one interval to it;
        // otherwise the next reminder would get the same time.
        lasttime = self->nextTime;
        const int left = n - 1;
        Log::info("Notification Posted Successful NotificationCount=" + std::to_string(left));
        if (left > 0) {
          self->SetNotification(left);
        } else {
          // The end is stored once the last post of the chain is accepted, not after each one.
          self->storeTime(lasttime);
        }
      },
      [self](const nlohmann::json& response) {
        Log::info("Notification Falied to post");
        Log::info("---------- " + response.dump());
        // The chain stops here. The time stored is that of the last accepted reminder, or the
        // starting point if there was none, so a later launch carries on from there.
        if (self) self->storeTime(lasttime);
      });
}

void NotificationController::GoToNextNotification() {
  const int count = static_cast<int>(LocalNotifications.size());
  // Wraps round the list: with 3 texts, index 2 is followed by 0. An empty list gives 0 and avoids
  // a modulo by zero.
  NotificationIndex = count > 0 ? (NotificationIndex + 1) % count : 0;
  world().prefs().setInt(kLastUsedId, NotificationIndex);
}

void NotificationController::sendTestNotification(int TimeValue) {
  engine::Ref<NotificationController> self(this);
  push().idsAvailable([self, TimeValue](const std::string& userId, const std::string& pushToken) {
    if (!self || pushToken.empty() || self->LocalNotifications.empty()) return;
    nlohmann::json request;
    if (!self->nextRequest(userId, WallClock::now() + std::chrono::seconds(TimeValue), true, request)) return;
    // Success moves the text index on, but lasttime and the stored time are untouched, so a test
    // does not shift the chain's schedule.
    self->push().postNotification(
        request,
        [self](const nlohmann::json&) {
          if (self) self->GoToNextNotification();
        },
        [](const nlohmann::json&) { Log::info("Notification Falied to post"); });
  });
}

void NotificationController::HandleNotificationOpened(const engine::PushService::Notification& n) {
  Log::info("GameControllerExample:HandleNotificationOpened: " + n.body);
  if (n.data.is_object() && !n.data.empty()) {
    Log::info("[HandleNotificationOpened] message " + n.body + ", additionalData: " + n.data.dump());
    // Coins take precedence: a discount in the same payload is ignored.
    if (n.data.contains("coins")) {
      // Accepts the amount as a string or a bare number; "50" and 50 both end up as the text 50.
      const std::string text = n.data["coins"].is_string() ? n.data["coins"].get<std::string>() : n.data["coins"].dump();
      Log::info("coinsValue=" + text);
      if (const auto coins = giftCoins(text)) {
        AdsBridge::payGift(*coins);
        Log::info("coins=" + std::to_string(*coins));
      } else {
        Log::error("---------- the notification's gift is not a coin amount; nothing paid");
      }
    } else if (n.data.contains("discount")) {
      // A value that is not a string becomes empty and matches no offer.
      const std::string kind = n.data["discount"].is_string() ? n.data["discount"].get<std::string>() : "";
      if (kind == "upgrade") {
        Log::info("----- Got Upgrade Discount Notification");
        AdsBridge::flagUpgradeDiscount();
      } else if (kind == "levels") {
        Log::info("----- Got Levels Discount Notification");
        AdsBridge::flagLevelsDiscount();
      } else if (kind == "noads") {
        Log::info("----- Got Levels Discount Notification");
      }
    }
  } else {
    Log::info("[HandleNotificationOpened] Additional Data == null");
  }
  // Reached on every path, also when the payload was absent or its gift was refused.
  push().clearNotifications();
}

// Only logs. Gifts and discounts wait for the opening, so a reminder that is received and then
// opened does not pay twice.
void NotificationController::HandleNotificationReceived(const engine::PushService::Notification& n) {
  Log::info("GameControllerExample:HandleNotificationReceived: " + n.body);
  Log::info("displayType: " + n.displayType);
  if (n.data.is_object() && !n.data.empty()) {
    Log::info("[HandleNotificationReceived] message " + n.body + ", additionalData: " + n.data.dump());
  } else {
    Log::info("[HandleNotificationReceived] Additional Data == null");
  }
}
