// The page's side of device emulation: the documents of its frames report the
// screen that the main process names instead of the real one. It lives as
// long as the RenderView, on the renderer's main thread.

#pragma once

#include <optional>

#include "platform/engine/renderer/render_view.h"
#include "platform/engine/script_context.h"

namespace engine {

class DeviceEmulation final : public RenderViewObserver {
 public:
  explicit DeviceEmulation(RenderView& view);
  DeviceEmulation(const DeviceEmulation&) = delete;
  ~DeviceEmulation();

  void Install(const ScriptContext& context);

 private:
  struct Screen {
    int width;
    int height;
    double scale_factor;
  };

  // RenderViewObserver:
  void OnMessageReceived(const ipc::Message& message) override;

  RenderView& view_;
  std::optional<Screen> screen_;
};

}  // namespace engine
