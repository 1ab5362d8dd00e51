#include "platform/net/internal/soup_headers.h"

namespace net {

HttpHeaders FromSoupHeaders(SoupMessageHeaders* headers) {
  HttpHeaders result;
  soup_message_headers_foreach(
      headers,
      [](const char* name, const char* value, gpointer result) {
        static_cast<HttpHeaders*>(result)->Add(name, value);
      },
      &result);
  return result;
}

SoupHeadersPtr ToSoupResponseHeaders(const HttpHeaders& headers) {
  SoupHeadersPtr result(
      soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
  for (const auto& [name, value] : headers) {
    soup_message_headers_append(result.get(), name.c_str(), value.c_str());
  }
  return result;
}

void SetRequestHeaders(SoupMessageHeaders* headers, RequestInfo* request) {
  if (!headers) return;
  request->headers = FromSoupHeaders(headers);
  request->referrer = request->headers.Get("Referer").value_or("");
  request->headers.RemoveHopByHop();
  for (const char* name : {"Host", "Referer", "Content-Length"}) {
    request->headers.Remove(name);
  }
}

}  // namespace net
