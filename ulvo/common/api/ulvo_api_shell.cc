// The shell module, in every process.

#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/platform_util.h"

namespace ulvo::api {
namespace {

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("showItemInFolder", platform_util::ShowItemInFolder)
      .SetMethod("openItem", platform_util::OpenItem)
      .SetMethod("openExternal", platform_util::OpenExternal)
      .SetMethod("moveItemToTrash", platform_util::MoveItemToTrash)
      .SetMethod("beep", platform_util::Beep);
}

const BuiltinModule kModule("ulvo_common_shell", Initialize);

}  // namespace
}  // namespace ulvo::api
