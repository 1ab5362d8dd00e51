// Answers a page's permission requests and queries from its context's
// PermissionManager, and WebKit's own requests for capture devices from the
// page's delegate. Which devices a page gets is not its concern.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/page.h"
#include "platform/engine/permission_manager.h"

namespace engine {

class PermissionRequests {
 public:
  PermissionRequests(Page& page, WebKitWebView* view);

 private:
  bool OnRequest(WebKitPermissionRequest* request) const;
  bool OnQuery(WebKitPermissionStateQuery* query) const;
  bool MayCapture(const std::string& origin, MediaStreamType type) const;

  Page& page_;
  const PermissionManager& manager_;
  WebKitWebView* const view_;
  base::Signals signals_;
};

}  // namespace engine
