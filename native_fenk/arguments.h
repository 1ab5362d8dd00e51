// The arguments of one call from script, read in order. It lives on the stack
// of that call. A bound function gets it by declaring a parameter of type
// `Arguments*`, and then reads optional arguments and throws through it.

#pragma once

#include <string_view>

#include "native_fenk/converter.h"

namespace fenk {

class Arguments {
 public:
  explicit Arguments(const v8::FunctionCallbackInfo<v8::Value>& info)
      : info_(info) {}

  v8::Isolate* isolate() const { return info_.GetIsolate(); }
  int Length() const { return info_.Length(); }
  bool IsConstructCall() const { return info_.IsConstructCall(); }

  // The object that the function was called on.
  v8::Local<v8::Object> GetHolder() const { return info_.This(); }

  // Advances only on success, so the same argument can be tried as another
  // type.
  template <typename T>
  bool GetNext(T* out) {
    if (next_ >= Length()) {
      insufficient_ = true;
      return false;
    }
    if (!ConvertFromV8(isolate(), info_[next_], out)) return false;
    ++next_;
    return true;
  }

  // Empty if no argument is left.
  v8::Local<v8::Value> PeekNext() const;

  template <typename T>
  void Return(const T& value) {
    info_.GetReturnValue().Set(ConvertToV8(isolate(), value));
  }

  // Throws the TypeError that says why the last GetNext failed.
  void ThrowError() const;
  void ThrowError(std::string_view message) const;
  void ThrowTypeError(std::string_view message) const;

 private:
  const v8::FunctionCallbackInfo<v8::Value>& info_;
  int next_ = 0;
  bool insufficient_ = false;
};

}  // namespace fenk
