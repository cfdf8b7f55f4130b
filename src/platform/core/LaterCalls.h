#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Answers a local service hands back to the game a little later, on the main thread, as the
// real services' callbacks arrive. Times are the caller's (services use unscaled time, so a
// paused game still hears back). A call may queue more calls; those wait for the next run.
class LaterCalls {
 public:
  void add(double due, std::function<void()> call) { calls_.push_back({due, std::move(call)}); }
  bool empty() const { return calls_.empty(); }

  void runDue(double now) {
    if (calls_.empty()) return;
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
      if (it->due <= now) {
        due.push_back(std::move(*it));
        it = calls_.erase(it);
      } else {
        ++it;
      }
    }
    for (Call& c : due) c.call();
  }

 private:
  struct Call {
    double due;
    std::function<void()> call;
  };
  std::vector<Call> calls_;
};

}  // namespace engine
