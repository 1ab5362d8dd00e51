// Calls a script function, from a task, after an object has been collected. A
// monitor owns itself until then.

#pragma once

#include <v8.h>

namespace ulvo {

class ObjectLifeMonitor {
 public:
  static void BindTo(v8::Isolate* isolate, v8::Local<v8::Object> target,
                     v8::Local<v8::Function> destructor);

 private:
  ObjectLifeMonitor(v8::Isolate* isolate, v8::Local<v8::Object> target,
                    v8::Local<v8::Function> destructor);

  static void OnObjectGC(const v8::WeakCallbackInfo<ObjectLifeMonitor>& info);
  void RunCallback();

  v8::Isolate* const isolate_;
  const v8::Global<v8::Context> context_;
  v8::Global<v8::Object> target_;
  const v8::Global<v8::Function> destructor_;
};

}  // namespace ulvo
