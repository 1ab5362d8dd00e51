/*
 * Posts a delayed task through a weak pointer, so stopping only has to void that pointer: the task
 * still comes due, but does nothing.
 */
#include "platform/base/timer.h"

namespace base {

void Timer::Start(std::chrono::microseconds delay, Closure closure,
                  Location from) {
  Stop();
  closure_ = std::move(closure);
  TaskRunner::Current()->PostDelayedTask(weak_factory_.Bind(&Timer::Fire),
                                         delay, from);
}

void Timer::StartRepeating(std::chrono::microseconds interval, Closure closure,
                           Location from) {
  Start(
      interval,
      [this, interval, from, closure = std::move(closure)] {
        // Restarts first, so that the closure may stop or destroy the timer. Fire has moved this
        // lambda out of closure_, so it survives both.
        StartRepeating(interval, closure, from);
        closure();
      },
      from);
}

void Timer::Stop() {
  closure_ = nullptr;
  weak_factory_.InvalidateWeakPtrs();
}

void Timer::Fire() { std::exchange(closure_, nullptr)(); }

}  // namespace base
