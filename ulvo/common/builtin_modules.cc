#include "ulvo/common/builtin_modules.h"

#include <string>
#include <vector>

namespace ulvo {
namespace {

std::vector<BuiltinModule*>& GetModules() {
  static std::vector<BuiltinModule*> modules;
  return modules;
}

}  // namespace

BuiltinModule::BuiltinModule(const char* name, Initializer initialize)
    : name_(name), initialize_(initialize) {
  GetModules().push_back(this);
}

void BuiltinModule::AddAllTo(node::Environment* environment,
                             std::string_view process_type) {
  const auto initialize = [](v8::Local<v8::Object> exports,
                             v8::Local<v8::Value> module,
                             v8::Local<v8::Context> context, void* record) {
    static_cast<BuiltinModule*>(record)->initialize_(
        {context->GetIsolate(), exports});
  };
  const std::string own_prefix = "ulvo_" + std::string(process_type) + '_';
  for (BuiltinModule* module : GetModules()) {
    const std::string_view name = module->name_;
    if (name.starts_with("ulvo_common_") || name.starts_with(own_prefix)) {
      node::AddLinkedBinding(environment, module->name_, initialize, module);
    }
  }
}

}  // namespace ulvo
