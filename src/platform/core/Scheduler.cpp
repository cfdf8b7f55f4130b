#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace engine {

void Scheduler::push(Entry e) {
  e.seq = nextSeq_++;
  heap_.push_back(std::move(e));
  std::push_heap(heap_.begin(), heap_.end(), later);
}

void Scheduler::schedule(Component& target, const Operation& op, double due, double period,
                         long long frame) {
  push(Entry{due, 0, period, frame, &target, target.aliveFlag(), &op, false});
}

void Scheduler::cancel(const Component& target, const Operation* op) {
  auto mark = [&](std::vector<Entry>& entries) {
    for (Entry& e : entries)
      if (e.target == &target && (op == nullptr || e.op == op)) e.cancelled = true;
  };
  mark(heap_);
  mark(held_);  // a call running now may cancel one that was held back this frame
}

void Scheduler::runDue(double now, long long frame) {
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Entry e = std::move(heap_.back());
    heap_.pop_back();
    if (e.cancelled || !*e.alive) continue;
    if (e.frame >= frame) {  // scheduled during this frame: not before the next one
      held_.push_back(std::move(e));
      continue;
    }
    if (e.period > 0.0) {
      // Queued before the call so that the call can cancel its own repetition.
      push(Entry{e.due + e.period, 0, e.period, frame, e.target, e.alive, e.op, false});
    }
    e.op->call(*e.target, 0);
  }
  for (Entry& e : held_) {
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  held_.clear();
}

void Scheduler::purge() {
  std::erase_if(heap_, [](const Entry& e) { return e.cancelled || !*e.alive; });
  std::make_heap(heap_.begin(), heap_.end(), later);
}

}  // namespace engine
