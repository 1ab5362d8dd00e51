// What native code takes before it touches script values outside a call from
// script: the engine's lock and a handle scope.

#pragma once

#include <v8.h>

namespace fenk {

class Locker {
 public:
  explicit Locker(v8::Isolate* isolate) : lock_(isolate), scope_(isolate) {}

 private:
  v8::Locker lock_;
  v8::HandleScope scope_;
};

}  // namespace fenk
