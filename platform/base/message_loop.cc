#include "platform/base/message_loop.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/base/glib_ptr.h"
#include "platform/base/logging.h"

namespace base {
namespace {

thread_local MessageLoop* g_current = nullptr;

GMainContext* AcquireContext() {
  const bool is_main_thread = gettid() == getpid();
  return is_main_thread ? g_main_context_ref(g_main_context_default())
                        : g_main_context_new();
}

}  // namespace

// The posted tasks in the order in which they are due. Any thread may post.
class MessageLoop::Queue : public TaskRunner {
 public:
  explicit Queue(GMainContext* context) : context_(context) {}

  void Post(Task task) override {
    std::lock_guard lock(mutex_);
    if (!context_) return;
    const gint64 due = g_get_monotonic_time() + task.delay.count();
    tasks_.emplace(due, std::move(task));
    g_main_context_wakeup(context_);
  }

  bool RunsTasksOnCurrentThread() const override {
    return std::this_thread::get_id() == thread_;
  }

  // When the first task that may run is due, on GLib's monotonic clock.
  std::optional<gint64> NextDueTime(bool nested) {
    std::lock_guard lock(mutex_);
    const auto next = FindRunnable(nested);
    if (next == tasks_.end()) return std::nullopt;
    return next->first;
  }

  // Nothing if no task that may run was due at `time`.
  std::optional<Task> TakeDue(gint64 time, bool nested) {
    std::lock_guard lock(mutex_);
    const auto next = FindRunnable(nested);
    if (next == tasks_.end() || next->first > time) return std::nullopt;
    return std::move(tasks_.extract(next).mapped());
  }

  void Close() {
    Tasks dropped;  // Outlives the lock, since a closure's state may post.
    std::lock_guard lock(mutex_);
    context_ = nullptr;
    dropped.swap(tasks_);
  }

 private:
  using Tasks = std::multimap<gint64, Task>;

  Tasks::iterator FindRunnable(bool nested) {
    return std::ranges::find_if(tasks_, [nested](const auto& entry) {
      return entry.second.nestable || !nested;
    });
  }

  const std::thread::id thread_ = std::this_thread::get_id();
  std::mutex mutex_;
  GMainContext* context_;
  Tasks tasks_;
};

// Joins the queue to the thread's context. There is one loop on a thread, so
// GLib's callbacks find theirs without any state in the source.
class MessageLoop::Source {
 public:
  Source() {
    static GSourceFuncs functions = {.prepare = Prepare, .dispatch = Dispatch};
    source_.reset(g_source_new(&functions, sizeof(GSource)));
    g_source_set_can_recurse(source_.get(), true);
    g_source_attach(source_.get(), context());
    g_main_context_push_thread_default(context());
  }

  ~Source() {
    g_main_context_pop_thread_default(context());
    g_source_destroy(source_.get());
  }

  GMainContext* context() const { return context_.get(); }

 private:
  static gboolean Prepare(GSource* source, int* timeout_ms) {
    if (g_current->will_wait_) g_current->will_wait_();
    const auto due =
        g_current->queue_->NextDueTime(g_current->IsNested(g_main_depth()));
    if (!due) return false;
    const gint64 wait_us = *due - g_get_monotonic_time();
    *timeout_ms = std::clamp<gint64>((wait_us + 999) / 1000, 0, G_MAXINT);
    return wait_us <= 0;
  }

  static gboolean Dispatch(GSource*, GSourceFunc, gpointer) {
    const bool nested = g_current->IsNested(g_main_depth() - 1);
    // Tasks posted from here on wait for the next round, after other sources.
    const gint64 now = g_get_monotonic_time();
    while (const auto task = g_current->queue_->TakeDue(now, nested))
      task->Run();
    return G_SOURCE_CONTINUE;
  }

  const CPtr<GMainContext, g_main_context_unref> context_{AcquireContext()};
  CPtr<GSource, g_source_unref> source_;
};

MessageLoop::MessageLoop()
    : source_(std::make_unique<Source>()),
      queue_(std::make_shared<Queue>(source_->context())),
      current_runner_(queue_) {
  CHECK(!g_current);
  g_current = this;
}

MessageLoop::~MessageLoop() {
  queue_->Close();
  g_current = nullptr;
}

MessageLoop* MessageLoop::Current() { return g_current; }

std::shared_ptr<TaskRunner> MessageLoop::task_runner() const { return queue_; }

void MessageLoop::Run() {
  running_ = true;
  while (running_)
    g_main_context_iteration(source_->context(), /*may_block=*/true);
}

int MessageLoop::RunWith(const std::function<int()>& main) {
  running_ = true;
  const int result = main();
  running_ = false;
  return result;
}

void MessageLoop::QuitWhenIdle() {
  queue_->PostNonNestableTask([this] { running_ = false; });
}

void MessageLoop::SetWillWaitCallback(Closure callback) {
  will_wait_ = std::move(callback);
}

bool MessageLoop::IsNested(int dispatches_under_way) const {
  // Before Run, only a nested loop can be spinning the context.
  return !running_ || dispatches_under_way > 0;
}

}  // namespace base
