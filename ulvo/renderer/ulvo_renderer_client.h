// Vantorin's answers to the engine in a renderer.

#pragma once

#include <memory>

#include "platform/engine/renderer/renderer_client.h"
#include "ulvo/renderer/ulvo_render_view_observer.h"

namespace ulvo {

class UlvoRendererClient : public engine::RendererClient {
 public:
  // engine::RendererClient:
  bool SharesMemoryWithPages() const override;
  void RenderViewCreated(engine::RenderView& view) override;

 private:
  std::unique_ptr<UlvoRenderViewObserver> view_observer_;
};

}  // namespace ulvo
