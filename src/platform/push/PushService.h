#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LaterCalls.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"

namespace engine {

class DesktopNotifier;
class ServiceFile;

// The phone's push-notification service, standing in locally. It speaks the calls of the
// real client: log levels, an initialisation with the handlers for received and opened
// notifications, observers, this device's ids (made once and kept), the post of a
// notification request and the clearing of the tray. What it would keep on its servers (the
// device's ids, every scheduled notification and what became of it) lives in push.sqlite3 in
// the game's data folder, so a notification posted in one run is delivered in a later one.
//
// Delivery follows WallClock (shifted in tests): a notification that falls due while the game
// runs arrives as "received" (and shows on the desktop where a notification service runs,
// else as a log line); one that fell due while the game was closed is shown when the service
// starts at the next launch. Opening a shown one (its desktop action, or openOnStart from
// --open-notification) delivers it as "opened", once. Callbacks are delivered on the main
// thread in a later frame, kCallbackDelay seconds of real time after the call.
class PushService : public Subsystem {
 public:
  static constexpr const char* kFileName = "push.sqlite3";
  static constexpr double kCallbackDelay = 0.1;

  enum class LogLevel { None, Fatal, Error, Warn, Info, Debug, Verbose };
  enum class Display { None, InAppAlert, Notification };

  struct Notification {
    std::string id;
    std::string body;
    std::string displayType;  // "Notification" for a system notification
    nlohmann::json data;      // null when the notification carries none
  };
  using NotificationHandler = std::function<void(const Notification&)>;
  struct PermissionState {
    bool hasPrompted = true;
    bool enabled = true;
  };
  struct SubscriptionState {
    bool subscribed = false;
    std::string userId;
    std::string pushToken;
  };
  using JsonCallback = std::function<void(const nlohmann::json&)>;

  // What a test or a trial run can see of the schedule.
  struct Scheduled {
    std::string id;
    std::string body;
    nlohmann::json data;
    WallClock::TimePoint sendAfter;
    std::string state;  // "scheduled", "shown", "opened" or "cleared"
  };

  // The initialisation in progress between startInit and endInit.
  class Init {
   public:
    Init& handleNotificationReceived(NotificationHandler handler);
    Init& handleNotificationOpened(NotificationHandler handler);
    void endInit();

   private:
    friend class PushService;
    explicit Init(PushService& service) : service_(service) {}
    PushService& service_;
  };

  explicit PushService(World& world);
  ~PushService() override;
  // The world's push service, made on first use, keeping its file beside the world's store.
  static PushService& of(World& world);

  // --- the client's calls ---
  void setLogLevel(LogLevel log, LogLevel visual);
  Init startInit(const std::string& appId, const std::string& senderId = "");
  void setInFocusDisplaying(Display display);
  void addPermissionObserver(std::function<void(const PermissionState&)> observer);
  void addSubscriptionObserver(std::function<void(const SubscriptionState&)> observer);
  void addEmailSubscriptionObserver(std::function<void(bool subscribed)> observer);
  PermissionState permissionState() const { return {}; }
  SubscriptionState subscriptionState();
  // This device's ids; the push token is empty while the device has none.
  void idsAvailable(std::function<void(const std::string& userId, const std::string& pushToken)> callback);
  // The request: "contents" {"en": text}, "include_player_ids" [this device's user id],
  // "send_after" in the full universal date form, optional "data" {key: text}. A request
  // that breaks any of that is refused through onFailure with {"errors": [...]}; a posted one
  // answers onSuccess with {"id": ..., "recipients": 1}.
  void postNotification(const nlohmann::json& request, JsonCallback onSuccess, JsonCallback onFailure);
  void clearNotifications();

  // --- the stand-in's own controls ---
  // The player opens notification `id` from the tray: delivered as opened once the service
  // has been initialised (at once if it is).
  void open(const std::string& id);
  void openOnStart(const std::string& id) { open(id); }
  // Desktop notifications (window runs); otherwise shown notifications are log lines only.
  void setDesktopNotifications(bool on);
  // Failure paths: posts refused, or a device without a push token.
  void setPostsFail(bool fail) { postsFail_ = fail; }
  void setTokenMissing(bool missing) { tokenMissing_ = missing; }
  bool initialised() const { return initialised_; }
  const std::string& appId() const { return appId_; }
  std::vector<Scheduled> schedule();

  void frameEnd(World& world) override;

 private:
  ServiceFile& file();
  void later(std::function<void()> call);
  void ensureDevice();
  void finishInit();
  std::optional<std::string> refusal(const nlohmann::json& request) const;
  // Marks every scheduled notification that is due as shown; `received` tells whether the
  // game was running when it fell due.
  void deliverDue(bool received);
  void show(const Scheduled& n);
  void refreshNextDue();
  void say(const std::string& line) const;

  World& world_;
  std::unique_ptr<ServiceFile> file_;
  std::unique_ptr<DesktopNotifier> desktop_;
  LaterCalls pending_;
  std::vector<std::string> opensWaiting_;
  NotificationHandler received_;
  NotificationHandler opened_;
  std::string appId_;
  std::string userId_;
  std::string pushToken_;
  std::optional<WallClock::TimePoint> nextDue_;
  LogLevel logLevel_ = LogLevel::Info;
  Display display_ = Display::Notification;
  bool initialised_ = false;
  bool postsFail_ = false;
  bool tokenMissing_ = false;
};

}  // namespace engine
