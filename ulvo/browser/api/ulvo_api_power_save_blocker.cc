// The script object `powerSaveBlocker`. It folds any number of requests into
// one blocker, of the strongest kind that is asked for.

#include <algorithm>
#include <map>

#include "platform/desktop/power_save_blocker.h"
#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/ulvo_version.h"

using BlockerType = desktop::PowerSaveBlocker::Type;

template <>
struct fenk::Converter<BlockerType> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     BlockerType* out) {
    const std::string name = V8ToString(isolate, value);
    if (name == "prevent-app-suspension") {
      *out = BlockerType::kPreventAppSuspension;
    } else if (name == "prevent-display-sleep") {
      *out = BlockerType::kPreventDisplaySleep;
    } else {
      return false;
    }
    return true;
  }
};

namespace ulvo::api {
namespace {

class PowerSaveBlocker : public TrackableObject<PowerSaveBlocker> {
 public:
  static constexpr char kClassName[] = "PowerSaveBlocker";
  static void BuildPrototype(
      fenk::ObjectTemplateBuilder<PowerSaveBlocker> builder) {
    builder.SetMethod("start", &PowerSaveBlocker::Start)
        .SetMethod("stop", &PowerSaveBlocker::Stop)
        .SetMethod("isStarted", &PowerSaveBlocker::IsStarted);
  }

 private:
  int Start(BlockerType type) {
    requests_[next_request_id_] = type;
    UpdateBlocker();
    return next_request_id_++;
  }

  bool Stop(int id) {
    const bool was_started = requests_.erase(id);
    UpdateBlocker();
    return was_started;
  }

  bool IsStarted(int id) const { return requests_.contains(id); }

  void UpdateBlocker() {
    if (requests_.empty()) return current_blocker_.reset();
    BlockerType wanted = BlockerType::kPreventAppSuspension;
    for (const auto& [id, type] : requests_) wanted = std::max(wanted, type);
    if (current_blocker_ && current_blocker_->type() == wanted) return;
    // The new blocker exists before the old one goes, which leaves no gap.
    current_blocker_ =
        std::make_unique<desktop::PowerSaveBlocker>(wanted, kProductName);
  }

  static inline int next_request_id_ = 0;

  std::unique_ptr<desktop::PowerSaveBlocker> current_blocker_;
  std::map<int, BlockerType> requests_;
};

void Initialize(fenk::Dictionary exports) {
  exports.Set("powerSaveBlocker",
              fenk::CreateHandle(exports.isolate(),
                                 std::make_unique<PowerSaveBlocker>()));
}

const BuiltinModule kModule("ulvo_browser_power_save_blocker", Initialize);

}  // namespace
}  // namespace ulvo::api
