// A frame of a RenderView's page, held without keeping it: once the frame has
// left the page it yields no document. Copies refer to the same frame.
// Renderer main thread.

#pragma once

#include <memory>
#include <optional>

#include "platform/engine/script_context.h"

namespace engine {

class RenderFrame {
 public:
  struct Impl;

  explicit RenderFrame(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

  // Of the frame's current document; none once the frame has left the page.
  std::optional<ScriptContext> GetScriptContext() const;
  bool IsMainFrame() const;

  Impl& impl() const { return *impl_; }

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
