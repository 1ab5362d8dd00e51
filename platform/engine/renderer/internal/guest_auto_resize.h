// A guest's renderer reports the size of its main document while the main
// process has automatic sizing on, in each document from then on. It lives as
// long as the RenderView, on the renderer's main thread.

#pragma once

#include <optional>

#include "platform/engine/renderer/render_view.h"
#include "platform/engine/script_context.h"

namespace engine {

class GuestAutoResize final : public RenderViewObserver {
 public:
  explicit GuestAutoResize(RenderView& view);
  GuestAutoResize(const GuestAutoResize&) = delete;
  ~GuestAutoResize();

 private:
  // RenderViewObserver:
  void DidCreateScriptContext() override;
  void OnMessageReceived(const ipc::Message& message) override;

  void Start();
  void Stop();

  RenderView& view_;
  bool enabled_ = false;
  // Stops the reports of the current document.
  std::optional<ScriptObject> stop_;
};

}  // namespace engine
