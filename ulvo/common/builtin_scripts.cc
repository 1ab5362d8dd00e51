// Makes our scripts built-in modules of Node.js, which every environment has
// and which may use its internals.

#include <dlfcn.h>

#include <string_view>
#include <utility>

#include "platform/base/logging.h"
#include "ulvo/common/bootstrap.js.h"
#include "ulvo/common/patching.js.h"
#include "ulvo/common/zarn/script/dir.js.h"
#include "ulvo/common/zarn/script/member.js.h"
#include "ulvo/common/zarn/script/module_loader.js.h"
#include "ulvo/common/zarn/script/operations.js.h"
#include "ulvo/common/zarn/script/original_fs.js.h"
#include "ulvo/common/zarn/script/stats.js.h"
#include "ulvo/common/zarn/script/wrap_fs.js.h"

namespace ulvo {
namespace {

// Only built-in modules can require those under "internal/".
constexpr std::pair<const char*, std::string_view> kScripts[] = {
    {"ULVO_SHELL_ZARN", embedded::kWrapFsJs},
    {"internal/ulvo/patching", embedded::kPatchingJs},
    {"internal/ulvo/zarn/dir", embedded::kDirJs},
    {"internal/ulvo/zarn/member", embedded::kMemberJs},
    {"internal/ulvo/zarn/module_loader", embedded::kModuleLoaderJs},
    {"internal/ulvo/zarn/operations", embedded::kOperationsJs},
    {"internal/ulvo/zarn/stats", embedded::kStatsJs},
    {"original-fs", embedded::kOriginalFsJs},
    {"ulvo/bootstrap", embedded::kBootstrapJs},
};

}  // namespace
}  // namespace ulvo

// A hook into libnode 108, which exports this class but ships no header for it.
// The public way to Node.js's internals, a start callback, comes after the
// scripts of "--require" have been looked for, and never in a worker thread.
namespace node::builtins {

class __attribute__((visibility("default"))) BuiltinLoader {
  bool Add(const char* id, std::string_view source);
  void LoadJavaScriptSource();
};

// Every environment's loader calls this, and the executable's definition takes
// precedence over the library's.
void BuiltinLoader::LoadJavaScriptSource() {
  static const auto original = reinterpret_cast<void (*)(BuiltinLoader*)>(dlsym(
      RTLD_NEXT, "_ZN4node8builtins13BuiltinLoader20LoadJavaScriptSourceEv"));
  CHECK(original);
  original(this);
  for (const auto& [id, source] : ulvo::kScripts) Add(id, source);
}

}  // namespace node::builtins
