// The WebKit side of a RenderView.

#pragma once

#include <webkit2/webkit-web-extension.h>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/signals.h"
#include "platform/engine/renderer/render_view.h"

namespace engine {

class RenderView::Impl {
 public:
  explicit Impl(WebKitWebPage* page) : page_(g_object_ref(page)) {}

  WebKitWebPage* page() const { return page_.get(); }
  base::Signals& signals() { return signals_; }

  WebKitFrame* GetMainFrame() const {
    // Its replacement announces frames only together with their documents.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return webkit_web_page_get_main_frame(page());
    G_GNUC_END_IGNORE_DEPRECATIONS
  }

  // Of the main frame's current document.
  base::GObjectPtr<JSCContext> GetContext(
      WebKitScriptWorld* world = webkit_script_world_get_default()) const {
    return base::GObjectPtr<JSCContext>(
        webkit_frame_get_js_context_for_script_world(GetMainFrame(), world));
  }

 private:
  const base::GObjectPtr<WebKitWebPage> page_;
  base::Signals signals_;
};

}  // namespace engine
