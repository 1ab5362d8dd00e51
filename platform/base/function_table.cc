#include "platform/base/function_table.h"

#include <dlfcn.h>

#include "platform/base/logging.h"

namespace base {

// Functions are bound as they are first called, as at a process's start.
FunctionTable::FunctionTable(const char* soname)
    : library_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)), complete_(library_) {
  if (!library_) LOG(ERROR) << "Cannot load " << soname << ": " << dlerror();
}

void* FunctionTable::FindAddress(const char* name) {
  void* const address = library_ ? dlsym(library_, name) : nullptr;
  if (library_ && !address) LOG(ERROR) << "A library lacks " << name;
  complete_ &= address != nullptr;
  return address;
}

}  // namespace base
