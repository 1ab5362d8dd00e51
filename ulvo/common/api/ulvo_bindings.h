// Vantorin's additions to the `process` object. There is one instance in each
// process that runs Node.js, on its main thread.

#pragma once

#include <v8.h>

#include <vector>

#include "ulvo/common/uv_handle.h"

namespace ulvo {

class UlvoBindings {
 public:
  UlvoBindings();

  void BindTo(v8::Isolate* isolate, v8::Local<v8::Object> process);

 private:
  // Has the next libuv step run the caller's pending ticks and microtasks.
  void ActivateUVLoop(v8::Isolate* isolate);
  static void OnCallNextTick(uv_async_t* handle);

  UvHandle<uv_async_t> call_next_tick_async_;
  v8::Isolate* isolate_ = nullptr;
  // By context rather than by environment, which may be freed in the meantime.
  std::vector<v8::Global<v8::Context>> pending_next_ticks_;
};

}  // namespace ulvo
