// A TCP socket of IPv4 that listens, and makes a StreamListenSocket of each
// connection that it accepts, for the same delegate. The thread that makes it
// runs it.

#pragma once

#include <memory>
#include <string>

#include "ulvo/browser/stream_listen_socket.h"

namespace ulvo {

class TCPListenSocket : public StreamListenSocket {
 public:
  // Listens at `ip`, dotted, and `port`, 0 for one that the system picks.
  // Null, with the reason logged, if the address cannot be bound or listened
  // at.
  static std::unique_ptr<TCPListenSocket> CreateAndListen(const std::string& ip,
                                                          int port,
                                                          Delegate* delegate);

  // A bound socket that is not listening yet, or an invalid one.
  static base::ScopedFd CreateAndBind(const std::string& ip, int port);

  using StreamListenSocket::StreamListenSocket;
};

}  // namespace ulvo
