#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

// A list of subscribers to one event without arguments. Subscribers are kept per owner and
// callback name: adding the same pair twice keeps one; removing a pair that is not there does
// nothing. Raising calls every subscriber in the order added, skipping owners that have been
// destroyed; a subscriber may add or remove subscribers while it is being raised.
class Notification {
 public:
  void add(const Trackable& owner, int slot, std::function<void()> callback) {
    for (const Entry& e : entries_)
      if (e.owner == &owner && e.slot == slot) return;
    entries_.push_back({&owner, owner.aliveFlag(), slot, std::move(callback)});
  }
  void remove(const Trackable& owner, int slot) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner && e.slot == slot; });
  }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

  void raise() {
    std::erase_if(entries_, [](const Entry& e) { return !*e.alive; });
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now) {
      if (!*e.alive || !contains(e.owner, e.slot)) continue;
      e.callback();
    }
  }

 private:
  struct Entry {
    const Trackable* owner;
    std::shared_ptr<bool> alive;
    int slot;
    std::function<void()> callback;
  };
  bool contains(const Trackable* owner, int slot) const {
    for (const Entry& e : entries_)
      if (e.owner == owner && e.slot == slot) return true;
    return false;
  }
  std::vector<Entry> entries_;
};

}  // namespace engine
