/*
 * Ends coroutine frames along with the Routine that owns them, and notes at each co_await what the
 * routine waits for, so the world can test the wait without resuming it.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Game code throws nothing of its own; a library exception ends just this routine.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine stopped: ") + e.what());
  } catch (...) {
    Log::error("routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Ownership moves with the handle; clearing the source keeps its destructor from destroying
    // the frame again.
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
  Routine::promise_type& p = h.promise();
  const Clock& clock = p.world->clock();
  p.waitKind = kind;
  p.waitFrame = clock.frameCount();
  // At game time 10.0, wait(1.5) stores 11.5.
  p.until = (kind == Routine::WaitKind::RealTime ? clock.unscaledTime() : clock.time()) + seconds;
  p.predicate = std::move(predicate);
}
}  // namespace detail

}  // namespace engine
