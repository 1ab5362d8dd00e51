#include "platform/net/request_info.h"

#include <algorithm>

namespace net {

std::optional<base::Url> ResponseInfo::GetRedirect(
    const base::Url& request_url) const {
  constexpr int kRedirects[] = {301, 302, 303, 307, 308};
  if (!std::ranges::count(kRedirects, status)) return std::nullopt;
  const auto location = headers.Get("Location");
  if (!location) return std::nullopt;
  return request_url.Resolve(*location);
}

std::string ResponseInfo::GetContentType() const {
  if (mime_type.empty()) return headers.Get("Content-Type").value_or("");
  return charset.empty() ? mime_type : mime_type + "; charset=" + charset;
}

}  // namespace net
