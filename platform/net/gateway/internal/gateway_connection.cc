#include "platform/net/gateway/internal/gateway_connection.h"

#include "platform/net/gateway/page_tag.h"
#include "platform/net/internal/connection_pool.h"
#include "platform/net/internal/soup_headers.h"

namespace net {

GatewayConnection::GatewayConnection(base::ScopedFd fd, const Shared& shared,
                                     base::Closure on_admitted,
                                     base::Closure on_closed)
    : shared_(shared),
      on_admitted_(std::move(on_admitted)),
      on_closed_(std::move(on_closed)),
      socket_(std::move(fd), [this] { OnChange(); }) {
  // A stranger cannot keep a descriptor for long. Belongs to the mechanism: the
  // engine, the only rightful peer, proves the secret at once.
  handshake_deadline_.Start(std::chrono::seconds(30), [this] { Close(); });
}

void GatewayConnection::OnChange() {
  const bool admitted = handshake_.state() == SocksHandshake::State::kDone;
  const bool going_on = admitted ? AdvanceRequests() : AdvanceHandshake();
  if (!going_on || socket_.is_closed()) Close();
}

void GatewayConnection::Close() {
  const base::Closure on_closed = on_closed_;
  on_closed();
}

bool GatewayConnection::AdvanceHandshake() {
  handshake_input_ += socket_.TakeInput(SIZE_MAX);
  socket_.Write(handshake_.Advance(&handshake_input_, shared_.secret));
  if (handshake_.state() != SocksHandshake::State::kDone) {
    return handshake_.state() != SocksHandshake::State::kRefused;
  }
  handshake_deadline_.Stop();
  on_admitted_();
  // A client waits for the reply before it says more.
  return handshake_input_.empty();
}

bool GatewayConnection::AdvanceRequests() {
  if (exchange_) {
    const GatewayExchange::State state = exchange_->Advance();
    if (state != GatewayExchange::State::kComplete) {
      return state == GatewayExchange::State::kRunning;
    }
    exchange_.reset();
  }
  if (socket_.input().empty()) return true;
  constexpr char kTlsHandshake = 0x16;
  if (!std::exchange(protocol_known_, true) &&
      socket_.input()[0] == kTlsHandshake) {
    socket_.StartTls();
  }
  constexpr std::string_view kEndOfHead = "\r\n\r\n";
  const size_t end = socket_.input().find(kEndOfHead);
  if (end == std::string::npos) {
    return socket_.input().size() < BufferedSocket::kInputLimit;
  }
  return StartExchange(socket_.TakeInput(end + kEndOfHead.size()));
}

bool GatewayConnection::StartExchange(const std::string& head) {
  uint64_t body_size = 0;
  auto request = ParseRequestHead(head, socket_.is_secure(), &body_size);
  if (!request) return false;

  request->page_id = TakePageTag(&request->headers);
  if (!own_connections_ &&
      request->headers.Get("Authorization").value_or("").starts_with("NTLM ")) {
    own_connections_ = std::make_shared<ConnectionPool>();
  }
  request->connections = own_connections_;
  exchange_.emplace(socket_, shared_.context, *shared_.journal,
                    std::move(*request), body_size, [this] { OnChange(); });
  return true;
}

}  // namespace net
