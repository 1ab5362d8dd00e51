// What a page adds to its context's network: its language and cache, the logins
// that servers ask of it, and the navigations that other programs must handle.

#pragma once

#include <webkit2/webkit2.h>

#include <optional>

#include "platform/base/internal/signals.h"
#include "platform/engine/page.h"
#include "platform/net/http_headers.h"

namespace engine {

class PageNetwork {
 public:
  PageNetwork(Page& page, WebKitWebView* view);
  ~PageNetwork();

  // By the id in a request. Null if there is none, or no longer.
  static Page* FindPage(uint64_t page_id);

  // Why the gateway failed this page's request for `url`, if it did.
  std::optional<int> TakeFailure(const base::Url& url);
  // The headers of a response to `url` as the server sent them.
  std::optional<net::HttpHeaders> TakeResponseHeaders(const base::Url& url,
                                                      int status);
  // Where the latest response to `url` redirects, if it does.
  std::optional<base::Url> FindRedirect(const base::Url& url);

 private:
  uint64_t page_id() const { return webkit_web_view_get_page_id(view_); }
  void OnAuthenticate(WebKitAuthenticationRequest* request);
  bool HandleExternalProtocol(WebKitPolicyDecision* decision);

  Page& page_;
  WebKitWebView* const view_;
  base::Signals signals_;
};

}  // namespace engine
