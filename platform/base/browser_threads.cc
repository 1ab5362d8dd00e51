#include "platform/base/browser_threads.h"

#include <glib.h>

#include <atomic>

#include "platform/base/thread.h"

namespace base {
namespace {

class PoolRunner : public TaskRunner {
 public:
  void Post(Task task) override {
    g_thread_pool_push(pool_, new Task(std::move(task)), nullptr);
  }

  bool RunsTasksOnCurrentThread() const override { return false; }

 private:
  static constexpr int kMaxThreads = 8;

  static void Run(gpointer task, gpointer) {
    std::unique_ptr<Task>(static_cast<Task*>(task))->Run();
  }

  GThreadPool* const pool_ = g_thread_pool_new(Run, nullptr, kMaxThreads,
                                               /*exclusive=*/false, nullptr);
};

std::atomic<std::shared_ptr<TaskRunner>> g_ui_runner;

// Never deleted, so that a late post finds a stopped runner.
std::atomic<Thread*> g_io_thread = nullptr;
std::atomic<Thread*> g_file_thread = nullptr;

}  // namespace

std::shared_ptr<TaskRunner> UiThread() { return g_ui_runner; }

void SetUiThread(std::shared_ptr<TaskRunner> runner) {
  g_ui_runner = std::move(runner);
}

std::shared_ptr<TaskRunner> IoThread() {
  static Thread* const thread = g_io_thread = new Thread("IO");
  return thread->task_runner();
}

std::shared_ptr<TaskRunner> FileThread() {
  static Thread* const thread = g_file_thread = new Thread("FILE");
  return thread->task_runner();
}

std::shared_ptr<TaskRunner> WorkerPool() {
  // Never deleted either: the threads above may still post to it while the
  // process ends, after static objects are gone.
  static const auto* const pool =
      new std::shared_ptr<TaskRunner>(std::make_shared<PoolRunner>());
  return *pool;
}

void StopBrowserThreads() {
  if (Thread* thread = g_io_thread) thread->Stop();
  if (Thread* thread = g_file_thread) thread->Stop();
}

}  // namespace base
