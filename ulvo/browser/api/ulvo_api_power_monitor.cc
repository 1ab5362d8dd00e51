// The script object `powerMonitor`, which has events and nothing else.

#include "platform/desktop/power_monitor.h"
#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/browser/browser.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo::api {
namespace {

class PowerMonitor : public TrackableObject<PowerMonitor>,
                     public desktop::PowerObserver {
 public:
  static constexpr char kClassName[] = "PowerMonitor";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<PowerMonitor>) {}

 private:
  // desktop::PowerObserver:
  void OnPowerStateChange(bool on_battery) override {
    Emit(on_battery ? "on-battery" : "on-ac");
  }
  void OnSuspend() override { Emit("suspend"); }
  void OnResume() override { Emit("resume"); }

  desktop::PowerMonitor monitor_{*this};
};

void Initialize(fenk::Dictionary exports) {
  v8::Isolate* const isolate = exports.isolate();
  if (!Browser::Get().IsReady()) {
    isolate->ThrowError(
        "Cannot initialize \"power-monitor\" module before app is ready");
    return;
  }
  exports.Set("powerMonitor",
              fenk::CreateHandle(isolate, std::make_unique<PowerMonitor>()));
}

const BuiltinModule kModule("ulvo_browser_power_monitor", Initialize);

}  // namespace
}  // namespace ulvo::api
