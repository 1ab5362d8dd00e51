// What a stranger may send to the gateway's port: the SOCKS handshake, byte
// by byte or at once, and then a request head as the engine would send it.

#include <cstdint>
#include <string>

#include "platform/net/gateway/internal/socks_handshake.h"
#include "platform/net/gateway/page_tag.h"
#include "platform/net/internal/soup_headers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte says where the handshake ends and the head begins.
  const size_t split = size ? std::min<size_t>(data[0], size - 1) : 0;
  const std::string_view handshake = bytes.substr(size ? 1 : 0, split);
  const std::string_view head = bytes.substr(size ? 1 + split : 0);

  net::SocksHandshake whole;
  std::string input(handshake);
  whole.Advance(&input, "secret");

  net::SocksHandshake piecewise;
  std::string pieces;
  for (char byte : handshake) {
    pieces += byte;
    piecewise.Advance(&pieces, "secret");
  }
  if (whole.state() != piecewise.state() &&
      whole.state() != net::SocksHandshake::State::kRefused &&
      piecewise.state() != net::SocksHandshake::State::kRefused) {
    __builtin_trap();
  }

  for (bool secure : {false, true}) {
    uint64_t body_size = 0;
    auto request = net::ParseRequestHead(head, secure, &body_size);
    if (request) net::TakePageTag(&request->headers);
  }
  net::ParseResponseHead(std::string(head));
  return 0;
}
