#include "ulvo/common/bootstrap.h"

#include "ulvo/common/bootstrap.js.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo {

void RunBootstrap(node::Environment* environment,
                  std::string_view process_type) {
  BuiltinModule::AddAllTo(environment, process_type);
  node::LoadEnvironment(
      environment, [](const node::StartExecutionCallbackInfo& info) {
        v8::Isolate* const isolate = info.process_object->GetIsolate();
        const auto context = isolate->GetCurrentContext();
        v8::ScriptOrigin origin(isolate,
                                fenk::StringToV8(isolate, "ulvo:bootstrap"));
        const auto bootstrap =
            v8::Script::Compile(
                context, fenk::StringToV8(isolate, embedded::kBootstrapJs),
                &origin)
                .ToLocalChecked()
                ->Run(context)
                .ToLocalChecked()
                .As<v8::Function>();
        v8::Local<v8::Value> arguments[] = {info.process_object,
                                            info.native_require};
        return bootstrap->Call(context, v8::Undefined(isolate),
                               std::size(arguments), arguments);
      });
}

v8::Local<v8::Object> GetProcessObject(v8::Local<v8::Context> context) {
  return fenk::Dictionary(context->GetIsolate(), context->Global())
      .GetOr("process", v8::Local<v8::Object>());
}

}  // namespace ulvo
