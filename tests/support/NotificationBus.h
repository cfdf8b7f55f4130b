#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A private session bus with a desktop notification server on it, for the push service's
// desktop notifications. It records what it is asked to show and can click a notification's
// action, as a player would. available() is false when there is no dbus-daemon or no libnotify
// in the build. One per process (a session bus, once joined, stays the process's), made on first
// use; it sets DBUS_SESSION_BUS_ADDRESS and stops its daemon when the process exits.
class NotificationBus {
 public:
  static NotificationBus& shared();
  // Forgets what was shown so far.
  void clear();

  struct Shown {
    std::uint32_t id;
    std::string summary;
    std::string body;
    std::vector<std::string> actions;
  };

  NotificationBus();
  ~NotificationBus();
  NotificationBus(const NotificationBus&) = delete;
  NotificationBus& operator=(const NotificationBus&) = delete;

  bool available() const { return ready_; }
  std::vector<Shown> shown() const;
  // The player clicks the action `key` of notification `id`.
  void invokeAction(std::uint32_t id, const std::string& key);

  struct State;

 private:
  void serve();

  State* state_ = nullptr;
  std::thread thread_;
  std::string address_;
  std::string oldAddress_;
  bool hadAddress_ = false;
  int daemonPid_ = -1;
  std::atomic<bool> ready_{false};
  std::atomic<bool> stopping_{false};
};

}  // namespace testing_support
