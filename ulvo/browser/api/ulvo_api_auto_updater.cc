// The script object `autoUpdater`. On Linux the package manager updates an
// application, so there is nothing to check for, report or install. The object
// is there for applications that are written for other systems too.

#include "native_fenk/event_emitter.h"
#include "native_fenk/script_class.h"
#include "ulvo/browser/window_list.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo::api {
namespace {

class AutoUpdater : public fenk::EventEmitter {
 public:
  static constexpr char kClassName[] = "AutoUpdater";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<AutoUpdater> builder) {
    builder.SetMethod("setFeedURL", [](const std::string& url) {})
        .SetMethod("checkForUpdates", [] {})
        .SetMethod("quitAndInstall", WindowList::CloseAllWindows);
  }
};

void Initialize(fenk::Dictionary exports) {
  exports.Set(
      "autoUpdater",
      fenk::CreateHandle(exports.isolate(), std::make_unique<AutoUpdater>()));
}

const BuiltinModule kModule("ulvo_browser_auto_updater", Initialize);

}  // namespace
}  // namespace ulvo::api
