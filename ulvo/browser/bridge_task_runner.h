// Stands in for the UI thread's runner while the main script runs, before there
// is a message loop. It queues tasks until then and forwards them afterwards,
// for those who have kept it. Any thread may post.

#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/task_runner.h"

namespace ulvo {

class BridgeTaskRunner : public base::TaskRunner {
 public:
  // Hands the queue to the current thread's loop. Delays count from now.
  void MessageLoopIsReady();

  // base::TaskRunner:
  void Post(base::Task task) override;
  bool RunsTasksOnCurrentThread() const override;

 private:
  const std::thread::id thread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::vector<base::Task> tasks_;
  std::shared_ptr<base::TaskRunner> loop_runner_;
};

}  // namespace ulvo
