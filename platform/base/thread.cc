/*
 * Starts a thread with a message loop of its own and waits on a promise until that loop has a task
 * runner, so others can post as soon as the constructor returns.
 */
#include "platform/base/thread.h"

#include <pthread.h>

#include <future>

#include "platform/base/message_loop.h"

namespace base {

Thread::Thread(std::string name) {
  std::promise<std::shared_ptr<TaskRunner>> started;
  auto runner = started.get_future();
  thread_ = std::thread(
      [name = std::move(name), started = std::move(started)]() mutable {
        // Linux rejects a longer name outright instead of cutting it.
        constexpr size_t kMaxKernelNameLength = 15;
        pthread_setname_np(pthread_self(),
                           name.substr(0, kMaxKernelNameLength).c_str());
        MessageLoop loop;
        started.set_value(loop.task_runner());
        loop.Run();
      });
  runner_ = runner.get();
}

void Thread::Stop() {
  // Lets the destructor follow either way of stopping.
  if (!thread_.joinable()) return;
  PostQuit();
  thread_.join();
}

void Thread::StopWithoutWaiting() {
  PostQuit();
  thread_.detach();
}

void Thread::PostQuit() {
  runner_->PostTask([] { MessageLoop::Current()->QuitWhenIdle(); });
}

}  // namespace base
