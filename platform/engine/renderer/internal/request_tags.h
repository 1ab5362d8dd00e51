// Marks a page's HTTP requests with its id, which is how the gateway knows whom
// a certificate, a login or a failure concerns.

#pragma once

#include <webkit2/webkit-web-extension.h>

#include "platform/base/internal/signals.h"
#include "platform/net/gateway/page_tag.h"

namespace engine {

inline void TagRequests(WebKitWebPage* page, base::Signals& signals) {
  signals.Connect(
      page, "send-request",
      [page](WebKitURIRequest* request, WebKitURIResponse* redirect) {
        // Null for every other scheme.
        if (auto* headers = webkit_uri_request_get_http_headers(request)) {
          // Only ours may count, so the page's own go first.
          if (const char* own =
                  soup_message_headers_get_list(headers, net::kPageTagHeader)) {
            const std::string others = net::RemovePageTags(own);
            if (others.empty()) {
              soup_message_headers_remove(headers, net::kPageTagHeader);
            } else {
              soup_message_headers_replace(headers, net::kPageTagHeader,
                                           others.c_str());
            }
          }
          soup_message_headers_append(
              headers, net::kPageTagHeader,
              net::MakePageTag(webkit_web_page_get_id(page)).c_str());
        }
        return false;
      });
}

}  // namespace engine
