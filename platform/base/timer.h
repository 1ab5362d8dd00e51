// Runs a closure on the current thread after a delay, once or repeatedly.
// Destroying the timer stops it, even from within the closure.

#pragma once

#include "platform/base/task_runner.h"
#include "platform/base/weak_ptr.h"

namespace base {

class Timer {
 public:
  using Location = TaskRunner::Location;

  // Both replace what was started before.
  void Start(std::chrono::microseconds delay, Closure closure,
             Location from = Location::current());
  void StartRepeating(std::chrono::microseconds interval, Closure closure,
                      Location from = Location::current());

  void Stop();
  bool IsRunning() const { return closure_ != nullptr; }

 private:
  void Fire();

  Closure closure_;
  WeakPtrFactory<Timer> weak_factory_{this};
};

}  // namespace base
