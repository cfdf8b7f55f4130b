#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class World;

// A timed routine: a coroutine returning Routine, started with Component::startRoutine.
//
//   Routine Countdown() {
//     co_await wait(1.0f);           // game seconds: frozen while the time scale is 0
//     co_await waitRealtime(0.5f);   // unscaled seconds: runs on through a pause
//     co_await until([&] { return request.done(); });
//     co_await nextFrame();
//   }
//
// The world checks every waiting routine once per frame, after the frame's deferred calls,
// and resumes those whose wait is over; a wait never ends in the frame it began. A routine
// is destroyed (its locals with it) when it finishes or when its owner is destroyed.
class Routine {
 public:
  enum class WaitKind { None, GameTime, RealTime, Frame, Until };

  struct promise_type {
    World* world = nullptr;
    WaitKind waitKind = WaitKind::None;
    double until = 0.0;
    long long waitFrame = 0;
    std::function<bool()> predicate;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to its runner.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Tells whether a started routine has finished (or was stopped with its owner).
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<bool> done) : done_(std::move(done)) {}
  bool done() const { return !done_ || *done_; }

 private:
  std::shared_ptr<bool> done_;
};

namespace detail {
struct WaitAwaiter {
  Routine::WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter wait(double gameSeconds) {
  return {Routine::WaitKind::GameTime, gameSeconds, {}};
}
inline detail::WaitAwaiter waitRealtime(double realSeconds) {
  return {Routine::WaitKind::RealTime, realSeconds, {}};
}
inline detail::WaitAwaiter nextFrame() { return {Routine::WaitKind::Frame, 0.0, {}}; }
// Waits until `ready` returns true, checked once per frame (a web request, another routine).
inline detail::WaitAwaiter until(std::function<bool()> ready) {
  return {Routine::WaitKind::Until, 0.0, std::move(ready)};
}

}  // namespace engine
