/*
 * Opens a WebSocket by hand over a connection that libcurl has set up. Once connected, Send writes
 * the handshake request and then whatever the upload supplies, while Receive feeds lines to the
 * head parser until a response is announced and passes the rest on as body. Both loops run until
 * the socket would block, and a watcher starts them again. End invalidates socket_, which stops
 * both.
 */
#include "platform/net/internal/websocket_transfer.h"

#include "platform/net/host_port.h"
#include "platform/net/net_errors.h"
#include "platform/net/upload_stream.h"

namespace net {
namespace {

using Condition = base::FdWatcher::Condition;

// As much as one TLS record holds.
constexpr size_t kPieceSize = 16 * 1024;

}  // namespace

WebSocketTransfer::WebSocketTransfer(const RequestInfo& request,
                                     std::shared_ptr<ConnectionPool> pool)
    : Transfer(request, std::move(pool)) {
  const std::string spec = request.url.GetSpecWithoutLogin();
  // "ws" becomes "http", and "wss" "https".
  SetOption(CURLOPT_URL, ("http" + spec.substr(2)).c_str());
  SetOption(CURLOPT_CONNECT_ONLY, 1L);
  // Makes an HTTP proxy open a tunnel even for plain ws, so that the bytes sent here reach the
  // server unchanged.
  SetOption(CURLOPT_HTTPPROXYTUNNEL, 1L);
  // Without ALPN the server cannot choose HTTP/2, which would not understand the HTTP/1.1 request
  // below.
  SetOption(CURLOPT_SSL_ENABLE_ALPN, 0L);

  const size_t host = spec.find("//") + 2;
  const size_t path = spec.find('/', host);
  output_ = "GET " + spec.substr(path) +
            " HTTP/1.1\r\nHost: " + spec.substr(host, path - host) +
            "\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n" +
            GetRequestHeaders().ToString() + "\r\n";
}

// Success means only that the connection is up, so the base class, which would finish the
// transfer, is called for errors alone.
void WebSocketTransfer::OnDone(CURLcode code) {
  if (code != CURLE_OK) return Transfer::OnDone(code);
  Curl().curl_easy_getinfo(handle(), CURLINFO_ACTIVESOCKET, &socket_);
  Send();
  Resume();
}

void WebSocketTransfer::Resume() {
  if (readable_ || socket_ == CURL_SOCKET_BAD) return;
  readable_.emplace(socket_, Condition::kReadable, [this] { Receive(); });
  // The TLS library may hold bytes that the socket no longer signals.
  Receive();
}

void WebSocketTransfer::Send() {
  // A socket is writable most of the time, so the watcher is kept only while unsent output waits
  // for room.
  writable_.reset();
  while (socket_ != CURL_SOCKET_BAD) {
    if (output_.empty() && request().upload) {
      output_ = request().upload->Take(
          kPieceSize, weak_factory_.Bind(&WebSocketTransfer::Send));
    }
    if (output_.empty()) return;
    size_t sent = 0;
    const CURLcode code =
        Curl().curl_easy_send(handle(), output_.data(), output_.size(), &sent);
    if (code == CURLE_AGAIN) {
      writable_.emplace(socket_, Condition::kWritable, [this] { Send(); });
    }
    // After an error, what the server sent last is still to be received.
    if (code != CURLE_OK) return;
    output_.erase(0, sent);
  }
}

void WebSocketTransfer::Receive() {
  char piece[kPieceSize];
  while (socket_ != CURL_SOCKET_BAD) {
    // Leaving the rest unread slows the server down. Deliver calls Resume once a Read has made
    // room.
    if (IsBufferFull()) return readable_.reset();
    size_t size = 0;
    const CURLcode code =
        Curl().curl_easy_recv(handle(), piece, sizeof piece, &size);
    if (code == CURLE_AGAIN) return;
    if (code != CURLE_OK) return End(ERR_CONNECTION_RESET);
    if (size == 0) return End(is_announced() ? OK : ERR_EMPTY_RESPONSE);
    OnReceived({piece, size});
  }
}

void WebSocketTransfer::OnReceived(std::string_view data) {
  while (!is_announced() && !data.empty()) {
    // Takes data up to and with the newline, or all of it if there is none: 3 bytes of "a\r\nb",
    // then 1. `data` is not empty here, so size() - 1 cannot wrap.
    const size_t size = std::min(data.find('\n'), data.size() - 1) + 1;
    partial_line_ += data.substr(0, size);
    data.remove_prefix(size);
    // An unfinished line waits for the next piece. At 16 KB it is passed on regardless, so that
    // AddHeadLine counts it towards its limit.
    if (!partial_line_.ends_with('\n') && partial_line_.size() < kPieceSize) {
      return;
    }
    AddHeadLine(std::exchange(partial_line_, {}));
    if (has_ended()) return End(ERR_INVALID_RESPONSE);
    // Nothing here answers a challenge, so it is as final as any refusal.
    if (response().status >= 400) Announce();
  }
  if (!is_announced()) return;
  // `data` now holds what followed the head in the same piece, which may already be the first
  // frames.
  if (response().status == 101) return AddBody(data);
  // Nobody reads the body of a refusal.
  response().content_length = 0;
  End(OK);
}

void WebSocketTransfer::End(int error) {
  socket_ = CURL_SOCKET_BAD;
  readable_.reset();
  writable_.reset();
  Finish(error);
}

}  // namespace net
