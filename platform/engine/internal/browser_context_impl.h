// The WebKit side of a BrowserContext, made when it is first needed.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/glib_ptr.h"
#include "platform/engine/browser_context.h"
#include "platform/engine/internal/page_views.h"
#include "platform/net/gateway/gateway.h"

namespace engine {

class BrowserContext::Impl {
 public:
  explicit Impl(BrowserContext& context);

  WebKitWebsiteDataManager* data_manager() const { return data_manager_.get(); }
  net::RequestJournal& journal() { return gateway_.journal(); }
  PageViews& page_views() { return page_views_; }

 private:
  net::Gateway gateway_;
  const base::GObjectPtr<WebKitWebsiteDataManager> data_manager_;
  PageViews page_views_{data_manager()};
};

}  // namespace engine
