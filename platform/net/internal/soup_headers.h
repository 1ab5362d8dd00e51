// libsoup's header lists, which WebKit uses, and its parsers of HTTP heads.

#pragma once

#include <libsoup/soup.h>

#include "platform/base/glib_ptr.h"
#include "platform/net/request_info.h"

namespace net {

using SoupHeadersPtr =
    base::CPtr<SoupMessageHeaders, soup_message_headers_unref>;

HttpHeaders FromSoupHeaders(SoupMessageHeaders* headers);
SoupHeadersPtr ToSoupResponseHeaders(const HttpHeaders& headers);

// Fills in the referrer and the headers of `request`. `headers` may be null.
void SetRequestHeaders(SoupMessageHeaders* headers, RequestInfo* request);

// Both read a head up to and with its empty line. A request must name its host
// and give the size of its body, if it has one.
std::optional<RequestInfo> ParseRequestHead(std::string_view head, bool secure,
                                            uint64_t* body_size);
std::optional<ResponseInfo> ParseResponseHead(std::string head);

}  // namespace net
