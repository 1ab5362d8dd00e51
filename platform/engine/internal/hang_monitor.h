// Tells a page's delegate when the renderer leaves the user's input waiting,
// and when it has recovered. An idle page is never asked.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/internal/renderer_probe.h"
#include "platform/engine/page.h"

namespace engine {

class HangMonitor {
 public:
  HangMonitor(Page& page, WebKitWebView* view);

 private:
  void OnHang();
  void OnAnswer();

  Page& page_;
  RendererProbe probe_;
  bool is_hung_ = false;
  base::Signals signals_;
};

}  // namespace engine
