// What a context's TLS connections may agree on.

#pragma once

#include <cstdint>
#include <vector>

namespace net {

struct SSLConfig {
  // As on the wire, so 0x0303 is TLS 1.2; 0 leaves it to the TLS library.
  uint16_t version_min = 0;
  std::vector<uint16_t> disabled_cipher_suites;
};

}  // namespace net
