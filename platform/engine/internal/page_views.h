// Makes the WebKit views of a browser context's pages, each in a web context of
// its own, which gives it a renderer of its own. It can make the next one
// ahead: WebKit launches a renderer only when a page first needs it, and a
// renderer takes a tenth of a second to start, mostly in the dynamic linker.
// Owned by BrowserContext::Impl, on the UI thread.

#pragma once

#include <webkit2/webkit2.h>

#include <optional>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/signals.h"
#include "platform/base/scoped_fd.h"
#include "platform/base/timer.h"

namespace engine {

class PageViews {
 public:
  struct View {
    base::GObjectPtr<WebKitWebView> view;
    // Our end of the socket pair of its renderer, if that was launched ahead.
    base::ScopedFd renderer_socket;
  };

  explicit PageViews(WebKitWebsiteDataManager* data_manager);

  // Makes the next view now, and has its renderer launched ahead. That
  // renderer shares memory with script, and goes if no page takes it soon.
  void Prepare();
  // The view made ahead if the page's renderer is to share memory with script,
  // or else a new one.
  View Take(bool shares_memory);

 private:
  base::GObjectPtr<WebKitWebView> NewView() const;
  void DiscardNext();

  WebKitWebsiteDataManager* const data_manager_;
  std::optional<View> next_;
  base::Signals next_signals_;
  base::Timer discard_timer_;
};

}  // namespace engine
