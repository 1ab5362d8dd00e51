// Answers a page's permission requests and queries from its context's
// PermissionManager. Requests for capture devices are not its concern.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/permission_manager.h"

namespace engine {

class PermissionRequests {
 public:
  PermissionRequests(const PermissionManager& manager, WebKitWebView* view);

 private:
  bool OnRequest(WebKitPermissionRequest* request) const;
  bool OnQuery(WebKitPermissionStateQuery* query) const;

  const PermissionManager& manager_;
  base::Signals signals_;
};

}  // namespace engine
