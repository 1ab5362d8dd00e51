/*
 * Turns a failed read of an argument into a script exception, with the message chosen from what
 * GetNext recorded.
 */
#include "native_fenk/arguments.h"

namespace fenk {

v8::Local<v8::Value> Arguments::PeekNext() const {
  return next_ < Length() ? info_[next_] : v8::Local<v8::Value>();
}

void Arguments::ThrowError() const {
  if (insufficient_) return ThrowTypeError("Insufficient number of arguments.");
  // The failed argument is still at next_, which counts from zero: a bad second one is reported as
  // argument 1.
  ThrowTypeError("Error processing argument " + std::to_string(next_) + ".");
}

void Arguments::ThrowError(std::string_view message) const {
  isolate()->ThrowException(
      v8::Exception::Error(StringToV8(isolate(), message)));
}

void Arguments::ThrowTypeError(std::string_view message) const {
  isolate()->ThrowException(
      v8::Exception::TypeError(StringToV8(isolate(), message)));
}

}  // namespace fenk
