#include "ulvo/common/api/object_life_monitor.h"

#include "native_fenk/callback.h"
#include "platform/base/task_runner.h"

namespace ulvo {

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
  // Script may not run during a collection.
  if (const auto& runner = base::TaskRunner::Current()) {
    runner->PostTask([monitor] { monitor->RunCallback(); });
  }
}

void ObjectLifeMonitor::RunCallback() {
  fenk::Locker locker(isolate_);
  const auto context = context_.Get(isolate_);
  v8::Context::Scope scope(context);
  fenk::CallScript(isolate_, destructor_.Get(isolate_), context->Global(), {});
}

}  // namespace ulvo
