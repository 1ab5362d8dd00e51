// The WebKit side of a Page: its view, and one small object for each concern.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/glib_ptr.h"
#include "platform/engine/internal/chooser_requests.h"
#include "platform/engine/internal/load_events.h"
#include "platform/engine/internal/page_closer.h"
#include "platform/engine/internal/permission_requests.h"
#include "platform/engine/internal/renderer_host.h"
#include "platform/engine/internal/scheme_handlers.h"
#include "platform/engine/page.h"

namespace engine {

class Page::Impl {
 public:
  explicit Impl(Page& page);

  WebKitWebView* view() const { return view_.get(); }
  WebKitWebContext* web_context() const {
    return webkit_web_view_get_context(view());
  }
  WebKitSettings* settings() const {
    return webkit_web_view_get_settings(view());
  }
  PageCloser& closer() { return closer_; }
  RendererHost& renderer_host() { return renderer_host_; }

 private:
  static void DestroyViewSoon(WebKitWebView* view);

  const base::CPtr<WebKitWebView, DestroyViewSoon> view_;
  RendererHost renderer_host_;
  ChooserRequests chooser_requests_;
  SchemeHandlers scheme_handlers_;
  PageCloser closer_;
  LoadEvents load_events_;
  PermissionRequests permission_requests_;
};

}  // namespace engine
