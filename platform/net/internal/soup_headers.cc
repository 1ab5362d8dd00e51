/*
 * Copies header fields between libsoup's lists and HttpHeaders, and turns raw HTTP heads into
 * RequestInfo and ResponseInfo with libsoup's parsers. Both parsing functions answer nullopt for a
 * head they cannot use. A parsed request passes through SetRequestHeaders, so it ends up without
 * the same fields as one whose header list came from a caller.
 */
#include "platform/net/internal/soup_headers.h"

#include "platform/base/strings.h"

namespace net {

HttpHeaders FromSoupHeaders(SoupMessageHeaders* headers) {
  HttpHeaders result;
  // The callback runs once per field, so a name that occurs twice is added twice.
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
  // Has to be read before the loop below removes the field. Transfer::GetRequestHeaders puts it
  // back from the referrer.
  request->referrer = request->headers.Get("Referer").value_or("");
  request->headers.RemoveHopByHop();
  for (const char* name : {"Host", "Referer", "Content-Length"}) {
    request->headers.Remove(name);
  }
}

std::optional<RequestInfo> ParseRequestHead(std::string_view head, bool secure,
                                            uint64_t* body_size) {
  const SoupHeadersPtr headers(
      soup_message_headers_new(SOUP_MESSAGE_HEADERS_REQUEST));
  base::GCharPtr method, path;
  const int status = soup_headers_parse_request(
      head.data(), head.size(), headers.get(), base::OutPtr(method),
      base::OutPtr(path), nullptr);
  const auto get = [&](const char* name) {
    return soup_message_headers_get_one(headers.get(), name);
  };
  // The status is tested first, since there may be no path after a failed parse. Transfer-Encoding
  // is refused because the body's size is taken from Content-Length alone.
  if (status != SOUP_STATUS_OK || *path != '/' || !get("Host") ||
      get("Transfer-Encoding")) {
    return std::nullopt;
  }
  *body_size = soup_message_headers_get_content_length(headers.get());
  const std::string scheme = get("Upgrade") ? "ws" : "http";
  RequestInfo request{.method = method.get(),
                      .url = base::Url(scheme + (secure ? "s://" : "://") +
                                       get("Host") + path.get())};
  // A Host that no URL can hold, such as one with a space or a slash.
  if (!request.url.is_valid()) return std::nullopt;
  SetRequestHeaders(headers.get(), &request);
  return request;
}

// The status line "HTTP/2 204" becomes "HTTP/1.1 204" before parsing. An invalid reason phrase is
// replaced by an empty one and does not fail the head.
std::optional<ResponseInfo> ParseResponseHead(std::string head) {
  // The parser knows HTTP/1 only, but libcurl writes every head in its style.
  head.replace(0, head.find(' '), "HTTP/1.1");
  const SoupHeadersPtr headers(
      soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
  guint status;
  base::GCharPtr reason;
  if (!soup_headers_parse_response(head.data(), head.size(), headers.get(),
                                   nullptr, &status, base::OutPtr(reason))) {
    return std::nullopt;
  }
  ResponseInfo response{.status = int(status),
                        .status_text = HttpHeaders::IsValidValue(reason.get())
                                           ? reason.get()
                                           : "",
                        .headers = FromSoupHeaders(headers.get())};
  // Transfer-Encoding overrides Content-Length in HTTP, so the length is then left unset.
  if (!response.headers.Get("Transfer-Encoding")) {
    response.content_length = base::ParseNumber<uint64_t>(
        response.headers.Get("Content-Length").value_or(""));
  }
  return response;
}

}  // namespace net
