// Functions that cross the boundary, as std::function.
//
// One that comes from script may be copied and dropped on any thread, and
// called any number of times on the thread that it came from. One that goes to
// script can be called once.

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>

#include "native_fenk/function_template.h"
#include "native_fenk/locker.h"

namespace fenk {

// Calls into script as Node.js does for its own callbacks: the outermost call
// runs pending ticks and microtasks, and an exception becomes an uncaught one
// rather than reaching the caller. The result is empty if the function threw or
// its environment is gone.
v8::MaybeLocal<v8::Value> CallScript(v8::Isolate* isolate,
                                     v8::Local<v8::Function> function,
                                     v8::Local<v8::Object> receiver,
                                     std::span<v8::Local<v8::Value>> arguments);

namespace internal {

// A counted reference to a script function. The handle is released on the
// thread that made it, whichever thread drops the last copy.
class ScriptFunctionRef {
 public:
  ScriptFunctionRef(v8::Isolate* isolate, v8::Local<v8::Function> function);

  v8::Local<v8::Function> NewHandle(v8::Isolate* isolate) const {
    return function_->Get(isolate);
  }

 private:
  std::shared_ptr<v8::Global<v8::Function>> function_;
};

v8::Local<v8::Function> CreateFunctionFromTranslator(v8::Isolate* isolate,
                                                     Translator translator);

}  // namespace internal

template <typename Result, typename... Args>
struct Converter<std::function<Result(Args...)>> {
  using Callback = std::function<Result(Args...)>;

  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const Callback& callback) {
    return internal::CreateFunctionFromTranslator(isolate,
                                                  BindFunction(callback));
  }

  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     Callback* out) {
    if (!value->IsFunction()) return false;
    const internal::ScriptFunctionRef ref(isolate, value.As<v8::Function>());
    *out = [isolate, ref](Args... args) { return Call(isolate, ref, args...); };
    return true;
  }

 private:
  // A call that throws or answers another type gives the default Result.
  static Result Call(v8::Isolate* isolate,
                     const internal::ScriptFunctionRef& ref,
                     const std::remove_reference_t<Args>&... args) {
    static_assert(!std::is_convertible_v<Result, v8::Local<v8::Value>>,
                  "A handle would not outlive the scope of the call.");
    Locker locker(isolate);
    const auto function = ref.NewHandle(isolate);
    v8::Context::Scope scope(
        function->GetCreationContext().FromMaybe(isolate->GetCurrentContext()));
    std::array<v8::Local<v8::Value>, sizeof...(Args)> arguments = {
        ConvertToV8(isolate, args)...};
    [[maybe_unused]] auto answer =
        CallScript(isolate, function, function, arguments);
    if constexpr (!std::is_void_v<Result>) {
      Result result{};
      if (!answer.IsEmpty()) {
        ConvertFromV8(isolate, answer.ToLocalChecked(), &result);
      }
      return result;
    }
  }
};

}  // namespace fenk
