// A WebSocket. libcurl only connects; after the opening handshake, the upload
// and the body are the two directions of the connection, frames and all.

#pragma once

#include <optional>
#include <string>

#include "platform/net/internal/transfer.h"

namespace net {

class WebSocketTransfer : public Transfer {
 public:
  WebSocketTransfer(const RequestInfo& request,
                    std::shared_ptr<ConnectionPool> pool);

 private:
  // Transfer:
  void OnDone(CURLcode code) override;
  void Resume() override;

  void Send();
  void Receive();
  void OnReceived(std::string_view data);
  void End(int error);

  curl_socket_t socket_ = CURL_SOCKET_BAD;
  std::string output_;
  std::string partial_line_;
  std::optional<base::FdWatcher> readable_;
  std::optional<base::FdWatcher> writable_;
  base::WeakPtrFactory<WebSocketTransfer> weak_factory_{this};
};

}  // namespace net
