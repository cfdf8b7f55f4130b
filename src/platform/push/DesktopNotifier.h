#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Shows a notification on the desktop through the session's notification service, with an
// "Open" action. Without libnotify in the build, or when no notification service answers on
// the session bus, available() is false and nothing is shown (the caller logs instead).
// Actions arrive through poll(), on the calling (main) thread.
class DesktopNotifier {
 public:
  DesktopNotifier();
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  bool available() const { return available_; }
  // False when the service refused it.
  bool show(const std::string& title, const std::string& body, std::function<void()> onOpen);
  void poll();

 struct Shown;  // one notification on screen and its action

 private:
  bool available_ = false;
  std::vector<std::unique_ptr<Shown>> shown_;
};

}  // namespace engine
