// A named thread that runs a message loop from construction to destruction.

#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/base/task_runner.h"

namespace base {

class Thread {
 public:
  explicit Thread(std::string name);
  ~Thread() { Stop(); }

  // Waits for the tasks that are due, drops the others and joins the thread.
  void Stop();
  // The same for a thread whose task may never return: it ends by itself.
  void StopWithoutWaiting();

  const std::shared_ptr<TaskRunner>& task_runner() const { return runner_; }

 private:
  void PostQuit();

  std::shared_ptr<TaskRunner> runner_;
  std::thread thread_;
};

}  // namespace base
