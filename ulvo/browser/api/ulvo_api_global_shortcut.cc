// The script object `globalShortcut`: shortcuts of the whole desktop, each with
// the script function that a press calls. It keeps its own table and leaves the
// desktop to the process's listener.

#include <functional>
#include <map>

#include "native_fenk/callback.h"
#include "services/shortcuts/global_shortcut_listener.h"
#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/native_fenk_converters/accelerator_converter.h"

namespace ulvo::api {
namespace {

using desktop::Accelerator;
using shortcuts::GlobalShortcutListener;

class GlobalShortcut : public TrackableObject<GlobalShortcut>,
                       private GlobalShortcutListener::Observer {
 public:
  static constexpr char kClassName[] = "GlobalShortcut";

  static void BuildPrototype(
      fenk::ObjectTemplateBuilder<GlobalShortcut> builder) {
    builder.SetMethod("register", &GlobalShortcut::Register)
        .SetMethod("isRegistered", &GlobalShortcut::IsRegistered)
        .SetMethod("unregister", &GlobalShortcut::Unregister)
        .SetMethod("unregisterAll", &GlobalShortcut::UnregisterAll);
  }

  // No hot key outlives its owner.
  ~GlobalShortcut() override { UnregisterAll(); }

 private:
  using Callback = std::function<void()>;

  bool Register(const Accelerator& accelerator, const Callback& callback) {
    if (!GlobalShortcutListener::GetInstance().RegisterAccelerator(accelerator,
                                                                   this)) {
      return false;
    }
    accelerator_callback_map_.insert_or_assign(accelerator, callback);
    return true;
  }

  bool IsRegistered(const Accelerator& accelerator) const {
    return accelerator_callback_map_.contains(accelerator);
  }

  void Unregister(const Accelerator& accelerator) {
    if (!accelerator_callback_map_.erase(accelerator)) return;
    GlobalShortcutListener::GetInstance().UnregisterAccelerator(accelerator,
                                                                this);
  }

  void UnregisterAll() {
    accelerator_callback_map_.clear();
    GlobalShortcutListener::GetInstance().UnregisterAccelerators(this);
  }

  // GlobalShortcutListener::Observer:
  void OnKeyPressed(const Accelerator& accelerator) override {
    const auto found = accelerator_callback_map_.find(accelerator);
    // A copy, since the callback may unregister itself.
    if (found != accelerator_callback_map_.end()) Callback(found->second)();
  }

  std::map<Accelerator, Callback> accelerator_callback_map_;
};

void Initialize(fenk::Dictionary exports) {
  exports.Set("globalShortcut",
              fenk::CreateHandle(exports.isolate(),
                                 std::make_unique<GlobalShortcut>()));
}

const BuiltinModule kModule("ulvo_browser_global_shortcut", Initialize);

}  // namespace
}  // namespace ulvo::api
