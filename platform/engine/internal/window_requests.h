// Passes on to a page's delegate what the page asks of its window: focus, other
// bounds, full screen and the mouse.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/internal/frame_scripts.h"
#include "platform/engine/page.h"

namespace engine {

class WindowRequests {
 public:
  WindowRequests(Page& page, WebKitWebView* view, FrameScripts& scripts);

 private:
  template <typename Method, typename... Args>
  void Tell(Method method, const Args&... args) {
    if (page_.delegate()) (page_.delegate()->*method)(page_, args...);
  }

  void SetFullscreen(bool enter);
  bool OnPermissionRequest(WebKitPermissionRequest* request);

  Page& page_;
  bool is_fullscreen_ = false;
  base::Signals signals_;
};

}  // namespace engine
