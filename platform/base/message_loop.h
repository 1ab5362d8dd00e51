// The event loop of a thread: a GLib main context that also runs posted tasks.
// On the main thread that is the default context, which GTK and WebKit share.
// While it exists, the loop's runner is its thread's current one.

#pragma once

#include <memory>

#include "platform/base/task_runner.h"

namespace base {

class MessageLoop {
 public:
  MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  ~MessageLoop();

  // Null if this thread has no loop.
  static MessageLoop* Current();

  std::shared_ptr<TaskRunner> task_runner() const;

  void Run();
  // For a process in which a library spins the context: calls its `main`.
  int RunWith(const std::function<int()>& main);

  // Makes Run return after the tasks that are due. A nested loop, such as that
  // of an open dialog, has to end first.
  void QuitWhenIdle();

  // `callback` runs whenever the thread is about to wait for events.
  void SetWillWaitCallback(Closure callback);

 private:
  class Queue;
  class Source;

  bool IsNested(int dispatches_under_way) const;

  const std::unique_ptr<Source> source_;
  const std::shared_ptr<Queue> queue_;
  const TaskRunner::CurrentScope current_runner_;
  Closure will_wait_;
  bool running_ = false;
};

}  // namespace base
