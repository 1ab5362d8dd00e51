#include "platform/base/browser_threads.h"

#include <glib.h>

#include <atomic>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#include "platform/base/thread.h"

namespace base {
namespace {

class PoolRunner : public TaskRunner {
 public:
  void Post(Task task) override {
    auto* const pending = new Task(std::move(task));
#if defined(__SANITIZE_THREAD__)
    // GLib's queue hands the task over through locks that ThreadSanitizer
    // cannot see, being uninstrumented.
    __tsan_release(pending);
#endif
    g_thread_pool_push(pool_, pending, nullptr);
  }

  bool RunsTasksOnCurrentThread() const override { return false; }

 private:
  static constexpr int kMaxThreads = 8;

  static void Run(gpointer task, gpointer) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(task);
#endif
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
