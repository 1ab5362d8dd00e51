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

  BuiltinModule(const char* name, Initializer initialize);
  BuiltinModule(const BuiltinModule&) = delete;

  // Offers to `environment` the "ulvo_common_" modules and those of its process
  // type: "browser", "renderer", or empty in the script-runtime mode.
  static void AddAllTo(node::Environment* environment,
                       std::string_view process_type);

 private:
  const char* const name_;
  const Initializer initialize_;
};

}  // namespace ulvo
