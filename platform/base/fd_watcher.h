// Calls back on the current thread's message loop for as long as a descriptor
// is ready, has failed or was hung up. Destroying the watcher stops it, even
// from within the callback.

#pragma once

#include "platform/base/task_runner.h"

namespace base {

class FdWatcher {
 public:
  enum class Condition { kReadable, kWritable };

  FdWatcher(int fd, Condition condition, Closure callback);
  FdWatcher(const FdWatcher&) = delete;
  ~FdWatcher();

 private:
  unsigned source_id_;
};

}  // namespace base
