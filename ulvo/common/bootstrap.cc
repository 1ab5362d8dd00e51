#include "ulvo/common/bootstrap.h"

#include "ulvo/common/builtin_modules.h"

namespace ulvo {

void RunBootstrap(node::Environment* environment,
                  std::string_view process_type) {
  BuiltinModule::AddAllTo(environment, process_type);
  // Without a callback, Node.js does what its command line says, and
  // JavascriptEnvironment has put bootstrap.js first on it.
  node::LoadEnvironment(environment, node::StartExecutionCallback());
}

v8::Local<v8::Object> GetProcessObject(v8::Local<v8::Context> context) {
  return fenk::Dictionary(context->GetIsolate(), context->Global())
      .GetOr("process", v8::Local<v8::Object>());
}

}  // namespace ulvo
