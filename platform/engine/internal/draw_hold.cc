#include "platform/engine/internal/draw_hold.h"

namespace engine {

DrawHold::DrawHold(WebKitWebView* view) : view_(view) {
  // Before WebKit's own handler, which runs last.
  signals_.Connect(view, "draw", [](cairo_t*) { return true; });
  // By then the renderer has been answered, and paints at once.
  signals_.Connect(view, "load-changed",
                   [this](WebKitLoadEvent) { Release(); });
  // A first navigation that was refused, or stopped, starts no load.
  signals_.Connect(view, "notify::is-loading", [this](GParamSpec*) {
    if (!webkit_web_view_is_loading(view_)) Release();
  });
  signals_.Connect(view, "web-process-terminated",
                   [this](WebKitWebProcessTerminationReason) { Release(); });
}

void DrawHold::Release() {
  signals_.DisconnectAll();
  gtk_widget_queue_draw(GTK_WIDGET(view_));
}

}  // namespace engine
