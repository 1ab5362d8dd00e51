/*
 * Supports both directions of the std::function converter. A function from script is held through
 * ScriptFunctionRef and run by CallScript; a native one is wrapped by
 * CreateFunctionFromTranslator.
 */
#include "native_fenk/callback.h"

#include <node.h>

#include <utility>

#include "platform/base/task_runner.h"

namespace fenk {

v8::MaybeLocal<v8::Value> CallScript(
    v8::Isolate* isolate, v8::Local<v8::Function> function,
    v8::Local<v8::Object> receiver, std::span<v8::Local<v8::Value>> arguments) {
  v8::Local<v8::Context> context;
  if (!function->GetCreationContext().ToLocal(&context)) return {};
  // A held function can outlast its Node.js environment, and MakeCallback needs a live one.
  if (!node::GetCurrentEnvironment(context)) return {};

  v8::TryCatch try_catch(isolate);
  // Verbose hands the exception to the engine's message listeners even though it is caught here.
  try_catch.SetVerbose(true);
  v8::MaybeLocal<v8::Value> result = node::MakeCallback(
      isolate, receiver, function, arguments.size(), arguments.data(), {0, 0});
  return try_catch.HasCaught() ? v8::MaybeLocal<v8::Value>() : result;
}

namespace internal {

ScriptFunctionRef::ScriptFunctionRef(v8::Isolate* isolate,
                                     v8::Local<v8::Function> function)
    : function_(new v8::Global<v8::Function>(isolate, function),
                [home = base::TaskRunner::Current()](auto* handle) {
                  // The last copy may drop on another thread, so the deletion is then posted to
                  // the task runner that was current at creation.
                  if (!home || home->RunsTasksOnCurrentThread()) {
                    delete handle;
                  } else {
                    home->PostTask([handle] { delete handle; });
                  }
                }) {}

v8::Local<v8::Function> CreateFunctionFromTranslator(v8::Isolate* isolate,
                                                     Translator translator) {
  return CreateFunction(
      isolate, [translator = std::move(translator)](Arguments* args) mutable {
        // The slot is emptied before the call, so a nested call from within `once` already throws.
        if (const Translator once = std::exchange(translator, nullptr)) {
          once(args);
        } else {
          args->ThrowError("callback can only be called for once");
        }
      });
}

}  // namespace internal
}  // namespace fenk
