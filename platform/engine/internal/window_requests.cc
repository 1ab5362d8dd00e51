#include "platform/engine/internal/window_requests.h"

namespace engine {

WindowRequests::WindowRequests(Page& page, WebKitWebView* view,
                               FrameScripts& scripts)
    : page_(page) {
  scripts.OnReport("focus", [this](const base::Value&) {
    Tell(&PageDelegate::ActivateContents);
  });

  auto* const properties = webkit_web_view_get_window_properties(view);
  signals_.Connect(
      properties, "notify::geometry", [this, properties](GParamSpec*) {
        GdkRectangle bounds;
        webkit_window_properties_get_geometry(properties, &bounds);
        Tell(&PageDelegate::MoveContents,
             base::Rect{bounds.x, bounds.y, bounds.width, bounds.height});
      });

  // WebKit must go on with both: it lays the page out once the window has the
  // right state, and would wait for ever if it had that state already.
  signals_.Connect(view, "enter-fullscreen", [this] {
    Tell(&PageDelegate::EnterFullscreenModeForTab);
    return false;
  });
  signals_.Connect(view, "leave-fullscreen", [this] {
    Tell(&PageDelegate::ExitFullscreenModeForTab);
    return false;
  });

  signals_.Connect(view, "permission-request",
                   [this](WebKitPermissionRequest* request) {
                     return OnPermissionRequest(request);
                   });
  // Menus are the application's business; WebKit's is that of a web browser.
  signals_.Connect(
      view, "context-menu",
      [](WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*) { return true; });
}

bool WindowRequests::OnPermissionRequest(WebKitPermissionRequest* request) {
  if (!WEBKIT_IS_POINTER_LOCK_PERMISSION_REQUEST(request)) return false;
  if (page_.delegate() && page_.delegate()->RequestToLockMouse(page_)) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return true;
}

}  // namespace engine
