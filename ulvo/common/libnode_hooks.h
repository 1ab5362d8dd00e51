// Our library defines a few of libnode's own functions, and since it loads
// libnode, libnode's calls reach ours first (builtin_scripts.cc,
// javascript_environment.cc). This finds the definition that ours takes the
// place of, by its mangled name; a libnode without it ends the process.

#pragma once

#include <dlfcn.h>

#include "platform/base/logging.h"

namespace ulvo {

template <typename Function>
Function* FindReplacedDefinition(const char* mangled_name) {
  auto* const function =
      reinterpret_cast<Function*>(dlsym(RTLD_NEXT, mangled_name));
  CHECK(function);
  return function;
}

}  // namespace ulvo
