// What a request asks for and what its response says about itself. Both are
// plain values. A request that leaves the IO thread travels as its summary.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/url.h"
#include "platform/net/http_headers.h"

namespace net {

class ConnectionPool;
class UploadStream;

// Bodies travel in pieces of at most this size.
inline constexpr size_t kMaxReadSize = 256 * 1024;

struct RequestInfo {
  bool IsWebSocket() const {
    return url.scheme() == "ws" || url.scheme() == "wss";
  }
  // A copy to keep or to hand on: without headers, body and connections.
  RequestInfo GetSummary() const {
    return {
        .method = method, .url = url, .referrer = referrer, .page_id = page_id};
  }

  std::string method = "GET";
  base::Url url;
  std::string referrer;
  // Without Host, Referer, Content-Length and the hop-by-hop fields.
  HttpHeaders headers;
  // The page that made the request; 0 if none is known.
  uint64_t page_id = 0;
  // Whether a compressed body is to be delivered decoded.
  bool decode_content = false;
  bool bypass_proxy = false;
  // Whether the URL's query holds a secret, such as a key, that no log may
  // show.
  bool query_is_secret = false;

  // The remaining two are only ever used on the IO thread.
  // Null without a body.
  std::shared_ptr<UploadStream> upload;
  // Null for the pool that the requests of a context share.
  std::shared_ptr<ConnectionPool> connections;
};

struct ResponseInfo {
  // Where a redirect leads, resolved against the URL that was asked for.
  std::optional<base::Url> GetRedirect(const base::Url& request_url) const;

  // What the loader is told: `mime_type` with `charset` if the former is set,
  // else the Content-Type header. Empty if the loader has to guess.
  std::string GetContentType() const;

  int status = 200;
  std::string status_text = "OK";
  HttpHeaders headers;
  std::string mime_type;
  std::string charset;
  // The exact size of the body as it is read, if known.
  std::optional<uint64_t> content_length;
};

}  // namespace net
