// The ranges of a Range header.

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace net {

struct HttpByteRange {
  struct Bounds {
    uint64_t offset = 0;
    uint64_t length = 0;
  };

  // Empty if the header does not parse.
  static std::vector<HttpByteRange> Parse(std::string_view header);

  // The part of `size` bytes that is meant; none if it lies outside them.
  std::optional<Bounds> ComputeBounds(uint64_t size) const;

  // Without `first`, `last` counts bytes from the end. Without either, the
  // range is the whole.
  std::optional<uint64_t> first;
  std::optional<uint64_t> last;
};

}  // namespace net
