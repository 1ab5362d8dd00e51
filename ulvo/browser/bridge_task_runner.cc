#include "ulvo/browser/bridge_task_runner.h"

#include <utility>

#include "platform/base/logging.h"
#include "platform/base/message_loop.h"

namespace ulvo {

void BridgeTaskRunner::MessageLoopIsReady() {
  base::MessageLoop* message_loop = base::MessageLoop::Current();
  CHECK(message_loop);
  std::lock_guard lock(mutex_);
  loop_runner_ = message_loop->task_runner();
  for (base::Task& task : std::exchange(tasks_, {}))
    loop_runner_->Post(std::move(task));
}

void BridgeTaskRunner::Post(base::Task task) {
  std::unique_lock lock(mutex_);
  if (!loop_runner_) return tasks_.push_back(std::move(task));
  lock.unlock();
  loop_runner_->Post(std::move(task));
}

bool BridgeTaskRunner::RunsTasksOnCurrentThread() const {
  return std::this_thread::get_id() == thread_;
}

}  // namespace ulvo
