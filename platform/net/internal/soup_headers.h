// Between our header lists and libsoup's, which WebKit and the parsers use.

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

}  // namespace net
