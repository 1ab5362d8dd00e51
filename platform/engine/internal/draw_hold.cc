#include "platform/engine/internal/draw_hold.h"

namespace engine {

DrawHold::DrawHold(WebKitWebView* view) : view_(view) {
  // Before WebKit's own handler, which runs last.
  signals_.Connect(view, "draw", [](cairo_t*) { return true; });
  // Until the page's first document has come, the renderer may still wait for
  // the UI thread, which serves our schemes. Once it has, WebKit draws the
  // renderer's first frame when it comes.
  signals_.Connect(view, "load-changed", [this](WebKitLoadEvent event) {
    if (event != WEBKIT_LOAD_STARTED && event != WEBKIT_LOAD_REDIRECTED)
      signals_.DisconnectAll();
  });
  // A first navigation that failed, was refused or was stopped commits
  // nothing: what the renderer shows instead needs a draw of its own.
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
