// Carries out in a page what its page object asks for. What arrives before the
// page's first document is dropped.

#pragma once

#include "platform/engine/renderer/draggable_regions.h"
#include "platform/engine/renderer/render_view.h"

namespace ulvo {

class UlvoRenderViewObserver : public engine::RenderViewObserver {
 public:
  explicit UlvoRenderViewObserver(engine::RenderView& view);
  ~UlvoRenderViewObserver() override;

 private:
  // engine::RenderViewObserver:
  void DidCreateScriptContext() override;
  void OnMessageReceived(const ipc::Message& message) override;

  void OnJavaScriptExecuteRequest(const std::u16string& code,
                                  bool has_user_gesture);
  void DraggableRegionsChanged(const std::vector<engine::AppRegion>& found);

  engine::RenderView& view_;
  bool has_document_ = false;
};

}  // namespace ulvo
