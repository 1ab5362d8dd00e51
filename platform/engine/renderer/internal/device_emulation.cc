#include "platform/engine/renderer/internal/device_emulation.h"

#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/device_emulation.js.h"

namespace engine {

DeviceEmulation::DeviceEmulation(RenderView& view) : view_(view) {
  view_.observers().AddObserver(this);
}

DeviceEmulation::~DeviceEmulation() { view_.observers().RemoveObserver(this); }

void DeviceEmulation::Install(const ScriptContext& context) {
  // Asked at each reading, so a change holds for documents already open.
  const auto emulated =
      [this](std::span<ScriptValue> arguments) -> ScriptValue {
    const auto* index =
        arguments.size() == 1 ? std::get_if<double>(&arguments[0]) : nullptr;
    if (!screen_ || !index) return {};
    const double value = *index == 0   ? screen_->width
                         : *index == 1 ? screen_->height
                                       : screen_->scale_factor;
    // Nothing is emulated that is not given.
    if (value <= 0) return {};
    return value;
  };
  if (const auto install = context.Evaluate(embedded::kDeviceEmulationJs,
                                            "vantorin:device-emulation")) {
    context.Call(std::get<ScriptObject>(*install),
                 {context.CreateFunction(emulated)});
  }
}

void DeviceEmulation::OnMessageReceived(const ipc::Message& message) {
  RendererMsg_EnableDeviceEmulation::Dispatch(
      message, [this](int width, int height, double scale_factor) {
        screen_ = Screen{width, height, scale_factor};
      });
  RendererMsg_DisableDeviceEmulation::Dispatch(message,
                                               [this] { screen_.reset(); });
}

}  // namespace engine
