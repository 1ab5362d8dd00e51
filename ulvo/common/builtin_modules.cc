#include "ulvo/common/builtin_modules.h"

#include <uv.h>

#include <vector>

#include "platform/base/strings.h"

namespace ulvo {
namespace {

constexpr std::string_view kCommon = "common";

std::vector<BuiltinModule*>& GetModules() {
  static std::vector<BuiltinModule*> modules;
  return modules;
}

}  // namespace

BuiltinModule::BuiltinModule(const char* name, Initializer initialize,
                             std::string_view process_type)
    : name_(name),
      initialize_(initialize),
      process_type_(process_type.empty() ? base::SplitString(name, '_').at(1)
                                         : process_type) {
  GetModules().push_back(this);
}

void BuiltinModule::AddAllTo(node::Environment* environment,
                             std::string_view process_type) {
  for (BuiltinModule* module : GetModules()) {
    if (module->process_type_ == kCommon ||
        module->process_type_ == process_type) {
      node::AddLinkedBinding(environment, module->name_, Initialize, module);
    }
  }
}

void BuiltinModule::Initialize(v8::Local<v8::Object> exports,
                               v8::Local<v8::Value>,
                               v8::Local<v8::Context> context, void* record) {
  v8::Isolate* const isolate = context->GetIsolate();
  const auto* module = static_cast<BuiltinModule*>(record);
  // A worker thread sees the modules of its parent.
  if (module->process_type_ != kCommon &&
      node::GetCurrentEventLoop(isolate) != uv_default_loop()) {
    isolate->ThrowError("This module cannot be used in a worker thread");
  } else {
    module->initialize_({isolate, exports});
  }
}

}  // namespace ulvo
