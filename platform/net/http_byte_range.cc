#include "platform/net/http_byte_range.h"

#include <algorithm>

#include "platform/base/strings.h"

namespace net {

// libsoup's parser needs the size first, and merges and drops ranges.
std::vector<HttpByteRange> HttpByteRange::Parse(std::string_view header) {
  const auto sides = base::SplitString(base::ToLowerAscii(header), '=');
  if (sides.size() != 2 || sides[0] != "bytes") return {};

  std::vector<HttpByteRange> ranges;
  for (const std::string_view text : base::SplitString(sides[1], ',')) {
    const size_t dash = text.find('-');
    if (dash == text.npos) return {};
    const auto from = base::TrimWhitespace(text.substr(0, dash));
    const auto to = base::TrimWhitespace(text.substr(dash + 1));
    const auto first = base::ParseNumber<uint64_t>(from);
    const auto last = base::ParseNumber<uint64_t>(to);
    const bool valid = first ? to.empty() || (last && *last >= *first)
                             : from.empty() && last > 0u;
    if (!valid) return {};
    ranges.push_back({first, last});
  }
  return ranges;
}

std::optional<HttpByteRange::Bounds> HttpByteRange::ComputeBounds(
    uint64_t size) const {
  if (!first) {
    const uint64_t length = std::min(size, last.value_or(size));
    return Bounds{size - length, length};
  }
  if (*first >= size) return std::nullopt;
  return Bounds{*first, std::min(size - 1, last.value_or(size)) - *first + 1};
}

}  // namespace net
