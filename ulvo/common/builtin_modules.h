// The registry of native script modules, which `process.binding` finds by name.
//
// A module's source file registers it, at namespace scope:
//
//   void Initialize(fenk::Dictionary exports) { ... }
//   const BuiltinModule kModule("ulvo_common_shell", Initialize);
//
// The initialiser runs when an environment first asks for the module.

#pragma once

#include <node.h>

#include "native_fenk/dictionary.h"

namespace ulvo {

class BuiltinModule {
 public:
  using Initializer = void (*)(fenk::Dictionary exports);

  // The middle word of the name is the type of process that gets the module,
  // unless `process_type` says otherwise.
  BuiltinModule(const char* name, Initializer initialize,
                std::string_view process_type = {});
  BuiltinModule(const BuiltinModule&) = delete;

  // Offers to `environment` the "common" modules and those of its process
  // type: "browser", "renderer", or empty in the script-runtime mode.
  static void AddAllTo(node::Environment* environment,
                       std::string_view process_type);

 private:
  static void Initialize(v8::Local<v8::Object> exports,
                         v8::Local<v8::Value> module,
                         v8::Local<v8::Context> context, void* record);

  const char* const name_;
  const Initializer initialize_;
  const std::string process_type_;
};

}  // namespace ulvo
