// One connection to the gateway: the handshake that proves the secret, then the
// engine's requests one after another. IO thread.

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/timer.h"
#include "platform/net/gateway/internal/buffered_socket.h"
#include "platform/net/gateway/internal/gateway_exchange.h"
#include "platform/net/gateway/internal/socks_handshake.h"

namespace net {

class GatewayConnection {
 public:
  // The same for all connections of a gateway, which it outlives.
  struct Shared {
    std::string secret;
    std::shared_ptr<URLRequestContext> context;
    std::shared_ptr<RequestJournal> journal;
  };

  // `on_admitted` runs once the peer has proved the secret. `on_closed` is
  // expected to destroy the connection.
  GatewayConnection(base::ScopedFd fd, const Shared& shared,
                    base::Closure on_admitted, base::Closure on_closed);

 private:
  void OnChange();
  void Close();
  // These three answer false if the connection has to close.
  bool AdvanceHandshake();
  bool AdvanceRequests();
  bool StartExchange(const std::string& head);

  const Shared& shared_;
  const base::Closure on_admitted_;
  const base::Closure on_closed_;
  BufferedSocket socket_;
  SocksHandshake handshake_;
  std::string handshake_input_;
  base::Timer handshake_deadline_;
  bool protocol_known_ = false;
  // Set once the engine has begun a login that holds for one connection only.
  std::shared_ptr<ConnectionPool> own_connections_;
  std::optional<GatewayExchange> exchange_;
};

}  // namespace net
