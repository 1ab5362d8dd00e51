#include "platform/base/timer.h"

namespace base {

void Timer::Start(std::chrono::microseconds delay, Closure closure) {
  Stop();
  closure_ = std::move(closure);
  TaskRunner::Current()->PostDelayedTask(weak_factory_.Bind(&Timer::Fire),
                                         delay);
}

void Timer::StartRepeating(std::chrono::microseconds interval,
                           Closure closure) {
  Start(interval, [this, interval, closure = std::move(closure)] {
    StartRepeating(interval, closure);
    closure();
  });
}

void Timer::Stop() {
  closure_ = nullptr;
  weak_factory_.InvalidateWeakPtrs();
}

void Timer::Fire() { std::exchange(closure_, nullptr)(); }

}  // namespace base
