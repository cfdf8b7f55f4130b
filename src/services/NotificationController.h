#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/WallClock.h"
#include "platform/push/PushService.h"

// Keeps a chain of reminder notifications scheduled ahead through the push service, and pays
// the gift or flags the offer of the one the player opens the game from. A single object of
// the first scene, reached through `instance`; the configuration reader starts it through
// initOneSignalLocally once the ids are known.
//
// Across launches the chain is described by "NotificationTime" (the time of its last
// notification, in one fixed UTC form) and "LastUsedNotificationID" (the next text). A launch
// while more than one interval is still ahead only tops the chain up by what has been
// delivered, so relaunching before any delivery adds nothing; an unreadable stored time counts
// as a delivered chain. Skipping texts (a discount already bought) stops after one pass over
// the list.
class NotificationController : public engine::Component {
 public:
  enum RewardType { None = 0, Coins = 1, DiscountUpgrades = 2, DiscountLevels = 3, NoAds = 4 };

  static inline engine::Ref<NotificationController> instance;
  static inline const std::string keyy = "NotificationTime";
  static inline engine::WallClock::TimePoint lasttime{};
  static inline engine::WallClock::TimePoint currentTime{};

  std::vector<std::string> LocalNotifications;
  std::vector<int> RewardTypeList;
  std::vector<int> RewardCoins;
  int duration = 48;
  int TotalNotivationsCount = 1;
  std::string OneSignalAppID;
  std::string GoogleProjectID;
  // The built-in application ids by game category (0 to 7); an empty entry starts nothing.
  std::vector<std::string> BuiltInAppIds;
  int NotificationIndex = 0;
  engine::WallClock::TimePoint nextTime{};
  int NoOfNotificationsToSet = 0;

  void initOneSignalLocally();
  void initOneSignalWithDisID(const std::string& appID, const std::string& googleId);
  void GetTimeNSetNotification();
  void SetNotification(int NotificationsCount);
  void GoToNextNotification();
  // Posts the current text TimeValue seconds from now (a test binding: nothing calls it).
  void sendTestNotification(int TimeValue);

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "NotificationController"; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  engine::PushService& push();
  // A full chain of TotalNotivationsCount from now.
  void newChain(bool storeNow);
  // Picks the next text that is not skipped and builds its request; false after one whole
  // pass over the list found nothing to send.
  bool nextRequest(const std::string& userId, engine::WallClock::TimePoint sendAt, bool forTest,
                   nlohmann::json& request);
  void post(int n, const std::string& userId, const std::string& pushToken);
  void storeTime(engine::WallClock::TimePoint t);
  void HandleNotificationOpened(const engine::PushService::Notification& notification);
  void HandleNotificationReceived(const engine::PushService::Notification& notification);

  bool started_ = false;
};
