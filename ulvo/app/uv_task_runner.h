// Runs tasks on the timers of a libuv loop, for a thread that has no message
// loop. It is used on that thread only. Tasks still pending at its end are
// dropped.

#pragma once

#include <map>

#include "platform/base/task_runner.h"
#include "ulvo/common/uv_handle.h"

namespace ulvo {

class UvTaskRunner : public base::TaskRunner {
 public:
  explicit UvTaskRunner(uv_loop_t* loop) : loop_(loop) {}

  // base::TaskRunner:
  void Post(base::Task task) override;
  bool RunsTasksOnCurrentThread() const override { return true; }

 private:
  struct PendingTask {
    std::unique_ptr<UvHandle<uv_timer_t>> timer;
    base::Closure closure;
  };

  static void OnTimeout(uv_timer_t* timer);

  uv_loop_t* const loop_;
  std::map<uv_timer_t*, PendingTask> tasks_;
};

}  // namespace ulvo
