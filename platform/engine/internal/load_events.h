// Tells a page's observers how its loads progress.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/page.h"

namespace engine {

class LoadEvents {
 public:
  LoadEvents(Page& page, WebKitWebView* view);

 private:
  void OnLoadChanged(WebKitLoadEvent event);
  void OnLoadFailed(const char* uri, const GError* error);

  Page& page_;
  bool committed_ = false;
  bool failed_ = false;
  base::Signals signals_;
};

}  // namespace engine
