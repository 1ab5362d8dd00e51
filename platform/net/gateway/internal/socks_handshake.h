// The server's half of a SOCKS5 handshake with a password (RFC 1928 and 1929).
// The address asked for is ignored, since every request repeats it.

#pragma once

#include <string>
#include <string_view>

namespace net {

class SocksHandshake {
 public:
  enum class State { kGreeting, kLogin, kConnect, kDone, kRefused };

  // Takes the messages that are complete off `input`, and answers the replies.
  std::string Advance(std::string* input, std::string_view secret);

  State state() const { return state_; }

 private:
  State state_ = State::kGreeting;
};

}  // namespace net
