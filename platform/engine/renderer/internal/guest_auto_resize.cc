#include "platform/engine/renderer/internal/guest_auto_resize.h"

#include <cmath>

#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/auto_resize.js.h"

namespace engine {

GuestAutoResize::GuestAutoResize(RenderView& view) : view_(view) {
  view_.observers().AddObserver(this);
}

GuestAutoResize::~GuestAutoResize() { view_.observers().RemoveObserver(this); }

void GuestAutoResize::DidCreateScriptContext() {
  stop_.reset();
  if (enabled_) Start();
}

void GuestAutoResize::OnMessageReceived(const ipc::Message& message) {
  if (RendererMsg_EnableAutoResize::Dispatch(message,
                                             [this](int, int, int, int) {
                                               // The main process keeps the
                                               // size within the limits.
                                               enabled_ = true;
                                               if (!stop_) Start();
                                             }))
    return;
  RendererMsg_DisableAutoResize::Dispatch(message, [this] {
    enabled_ = false;
    Stop();
  });
}

void GuestAutoResize::Start() {
  const ScriptContext context = view_.GetScriptContext();
  const auto report = [this](std::span<ScriptValue> arguments) {
    const auto* width =
        arguments.size() == 2 ? std::get_if<double>(&arguments[0]) : nullptr;
    const auto* height =
        arguments.size() == 2 ? std::get_if<double>(&arguments[1]) : nullptr;
    if (width && height && std::isfinite(*width) && std::isfinite(*height)) {
      view_.channel().Send(RendererHostMsg_DidAutoResize::Create(
          static_cast<int>(std::clamp(*width, 0.0, 1e6)),
          static_cast<int>(std::clamp(*height, 0.0, 1e6))));
    }
    return ScriptValue();
  };
  if (const auto install =
          context.Evaluate(embedded::kAutoResizeJs, "vantorin:auto-resize")) {
    const auto stop = context.Call(std::get<ScriptObject>(*install),
                                   {context.CreateFunction(report)});
    if (const auto* function =
            stop ? std::get_if<ScriptObject>(&*stop) : nullptr)
      stop_ = *function;
  }
}

void GuestAutoResize::Stop() {
  if (const auto stop = std::exchange(stop_, std::nullopt))
    ScriptContext::Of(*stop).Call(*stop);
}

}  // namespace engine
