// The WebKit side of a RenderFrame: a weak reference to its WebKitFrame.

#pragma once

#include <webkit2/webkit-web-extension.h>

#include "platform/engine/renderer/render_frame.h"

namespace engine {

struct RenderFrame::Impl {
  explicit Impl(WebKitFrame* frame) { g_weak_ref_init(&frame_, frame); }
  Impl(const Impl&) = delete;
  ~Impl() { g_weak_ref_clear(&frame_); }

  // With a reference of the caller's; null once the frame is gone.
  WebKitFrame* Get() { return WEBKIT_FRAME(g_weak_ref_get(&frame_)); }

  GWeakRef frame_;
};

}  // namespace engine
