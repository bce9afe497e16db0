/*
 * Wraps a coroutine that `Timers` steps. A `co_await` leaves a number of frames in the promise and
 * suspends; `Timers` counts them down and resumes.
 */
#pragma once

#include <coroutine>
#include <utility>

#include "platform/Math.h"

namespace ringland {

struct Frames {
  int count = 1;
};

/// A stepwise routine, started by `Component::startRoutine`. It waits with `co_await 0.5s` or `co_await Frames{1}`.
class Routine {
 public:
  struct promise_type {
    int framesToWait = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // The body does not begin until `Timers::startRoutine` resumes it.
    std::suspend_always initial_suspend() { return {}; }
    // A finished coroutine stays suspended, so `done()` can still be asked and the destructor can
    // free it.
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always await_transform(Frames frames) {
      framesToWait = frames.count;
      return {};
    }
    std::suspend_always await_transform(Seconds time);
    void return_void() {}
    void unhandled_exception() { throw; }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    // The old coroutine goes to `other`, whose destructor frees it.
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class Timers;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace ringland
