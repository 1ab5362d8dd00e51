#include "platform/engine/internal/window_requests.h"

namespace engine {
namespace {

constexpr guint kUnicodeKeySymbol = 0x01000000;

}  // namespace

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
  for (const auto& [signal, enter] :
       {std::pair("enter-fullscreen", true), {"leave-fullscreen", false}}) {
    signals_.Connect(view, signal, [this, enter = enter] {
      SetFullscreen(enter);
      return false;
    });
  }
  signals_.Connect(
      view, "web-process-terminated",
      [this](WebKitWebProcessTerminationReason) { SetFullscreen(false); });
  signals_.Connect(view, "key-press-event", [this](GdkEventKey* event) {
    // WebKit ends full screen on F as well as on Escape, but does not know the
    // letter by its Unicode key symbol.
    if (is_fullscreen_ && gdk_keyval_to_lower(event->keyval) == GDK_KEY_f)
      event->keyval |= kUnicodeKeySymbol;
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

void WindowRequests::SetFullscreen(bool enter) {
  if (std::exchange(is_fullscreen_, enter) == enter) return;
  Tell(enter ? &PageDelegate::EnterFullscreenModeForTab
             : &PageDelegate::ExitFullscreenModeForTab);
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
