// What the engine asks of the product in a renderer, on its main thread.

#pragma once

namespace engine {

class RenderView;

class RendererClient {
 public:
  virtual ~RendererClient() = default;

  // Asked before the page engine starts. Array buffers over memory that it has
  // not allocated itself cost it one of its hardening measures.
  virtual bool SharesMemoryWithPages() const = 0;

  // The view lasts as long as the process.
  virtual void RenderViewCreated(RenderView& view) = 0;
};

}  // namespace engine
