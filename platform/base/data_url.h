// The contents of a data: URL (RFC 2397).

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

struct DataUrl {
  // Nothing for another scheme, a missing comma or damaged Base64.
  static std::optional<DataUrl> Parse(std::string_view url);

  // The URL, with the payload in Base64.
  std::string ToString() const;

  // In lower case, without parameters.
  std::string mime_type;
  std::string payload;
  // Its "charset" parameter, in lower case; empty if it has none.
  std::string charset;
};

}  // namespace base
