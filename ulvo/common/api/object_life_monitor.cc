#include "ulvo/common/api/object_life_monitor.h"

#include <functional>
#include <memory>

#include "native_fenk/callback.h"
#include "native_fenk/locker.h"
#include "platform/base/task_runner.h"
#include "ulvo/common/javascript_environment.h"

namespace ulvo {
namespace {

class ClosureTask : public v8::Task {
 public:
  explicit ClosureTask(std::function<void()> closure)
      : closure_(std::move(closure)) {}
  void Run() override { closure_(); }

 private:
  const std::function<void()> closure_;
};

}  // namespace

void ObjectLifeMonitor::BindTo(v8::Isolate* isolate,
                               v8::Local<v8::Object> target,
                               v8::Local<v8::Function> destructor) {
  new ObjectLifeMonitor(isolate, target, destructor);
}

ObjectLifeMonitor::ObjectLifeMonitor(v8::Isolate* isolate,
                                     v8::Local<v8::Object> target,
                                     v8::Local<v8::Function> destructor)
    : isolate_(isolate),
      context_(isolate, isolate->GetCurrentContext()),
      target_(isolate, target),
      destructor_(isolate, destructor) {
  target_.SetWeak(this, OnObjectGC, v8::WeakCallbackType::kParameter);
}

void ObjectLifeMonitor::OnObjectGC(
    const v8::WeakCallbackInfo<ObjectLifeMonitor>& info) {
  const std::shared_ptr<ObjectLifeMonitor> monitor(info.GetParameter());
  monitor->target_.Reset();
  // Script may not run during a collection. A worker thread has no runner of
  // ours, but Node.js runs the tasks of its isolate in the worker's loop, and
  // the worker's isolate is never locked.
  if (const auto& runner = base::TaskRunner::Current()) {
    runner->PostTask([monitor] {
      fenk::Locker locker(monitor->isolate_);
      monitor->RunCallback();
    });
  } else {
    JavascriptEnvironment::platform()
        ->GetForegroundTaskRunner(monitor->isolate_)
        ->PostTask(std::make_unique<ClosureTask>([monitor] {
          const v8::HandleScope scope(monitor->isolate_);
          monitor->RunCallback();
        }));
  }
}

void ObjectLifeMonitor::RunCallback() {
  const auto context = context_.Get(isolate_);
  v8::Context::Scope scope(context);
  fenk::CallScript(isolate_, destructor_.Get(isolate_), context->Global(), {});
}

}  // namespace ulvo
