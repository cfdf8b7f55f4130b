#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct Operation;

// Pending delayed and repeating calls, ordered by due time in a binary heap, so a frame with
// nothing due costs one comparison and no allocation. Cancelled calls are only marked and
// fall out when they come due; calls of destroyed components are dropped the same way.
class Scheduler {
 public:
  // Runs `op` on `target` at the first frame after `frame` whose game time reaches `due`;
  // with a period > 0 it then repeats every period (at most once a frame, catching up after
  // a long frame so the period holds on average).
  void schedule(Component& target, const Operation& op, double due, double period, long long frame);
  // Cancels every pending call of `op` on `target` (of any operation when op is nullptr).
  void cancel(const Component& target, const Operation* op);
  void runDue(double now, long long frame);
  // Forgets the calls of destroyed components and cancelled calls (after a scene load).
  void purge();
  std::size_t pendingCount() const { return heap_.size(); }
  void reserve(std::size_t n) { heap_.reserve(n); }

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    double period;
    long long frame;
    Component* target;
    std::shared_ptr<bool> alive;
    const Operation* op;
    bool cancelled;
  };
  static bool later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  void push(Entry e);

  std::vector<Entry> heap_;
  std::vector<Entry> held_;  // kept between frames so holding back allocates nothing
  std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
