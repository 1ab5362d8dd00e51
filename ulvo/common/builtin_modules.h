// The registry of native script modules, which `process.binding` finds by name.
//
// A module's source file registers it, at namespace scope:
//
//   void Initialize(fenk::Dictionary exports) { ... }
//   const BuiltinModule kModule("ulvo_common_shell", Initialize);
//
// Every environment of every process is offered every module of the script
// API, in one fixed order, whether or not this library holds its code. The
// initialiser runs when an environment first asks for the module, and only in
// a process that the module serves; elsewhere the module answers an Error that
// names the processes it serves, so that no page reaches code of the main
// process. The registry is filled by static initialisers and read on the
// thread of each environment.

#pragma once

#include <node.h>

#include <string_view>

#include "native_fenk/dictionary.h"

namespace ulvo {

class BuiltinModule {
 public:
  using Initializer = void (*)(fenk::Dictionary exports);

  // What a module is called and which processes it serves: "browser",
  // "renderer", or "common" for every one.
  struct Record {
    const char* name;
    std::string_view process_type;
  };

  // A module of the script API serves the processes that the registry's table
  // gives it. Any other module serves those named by the middle word of its
  // name, unless `process_type` says otherwise.
  BuiltinModule(const char* name, Initializer initialize,
                std::string_view process_type = {});
  BuiltinModule(const BuiltinModule&) = delete;

  // Offers every module to `environment`, whose process is of `process_type`:
  // "browser", "renderer", or empty in the script-runtime mode. Those of
  // another process, or missing from this library, only refuse.
  static void AddAllTo(node::Environment* environment,
                       std::string_view process_type);

 private:
  static void Initialize(v8::Local<v8::Object> exports,
                         v8::Local<v8::Value> module,
                         v8::Local<v8::Context> context, void* module_record);
  static void Refuse(v8::Local<v8::Object> exports, v8::Local<v8::Value> module,
                     v8::Local<v8::Context> context, void* record);

  const Record record_;
  const Initializer initialize_;
};

}  // namespace ulvo
