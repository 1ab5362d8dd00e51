// One of the engine's requests: runs it in the request context, and writes its
// response to the socket as HTTP/1.1, no faster than the engine reads.

#pragma once

#include <memory>
#include <optional>

#include "platform/net/gateway/internal/buffered_socket.h"
#include "platform/net/gateway/internal/socket_upload.h"
#include "platform/net/gateway/request_journal.h"
#include "platform/net/url_request.h"

namespace net {

class GatewayExchange final : private ResponseDelegate {
 public:
  enum class State { kRunning, kComplete, kMustClose };

  // `on_change` runs after each step of the response, and may destroy this.
  GatewayExchange(BufferedSocket& socket,
                  std::shared_ptr<URLRequestContext> context,
                  RequestJournal& journal, RequestInfo request,
                  uint64_t body_size, base::Closure on_change);
  ~GatewayExchange();

  // Does what the socket now allows.
  State Advance();

 private:
  // ResponseDelegate:
  void OnResponseStarted(ResponseInfo response) override;
  void OnReadCompleted(std::string data) override;
  void OnFailed(int error) override;

  HttpHeaders ChooseFraming(const ResponseInfo& response);
  void Changed();

  BufferedSocket& socket_;
  RequestJournal& journal_;
  const base::Closure on_change_;
  std::shared_ptr<SocketUpload> upload_;
  std::optional<URLRequest> request_;

  // Of the response alone.
  State state_ = State::kRunning;
  bool head_sent_ = false;
  bool wants_read_ = false;
  bool chunked_ = false;
  std::optional<uint64_t> unsent_;
};

}  // namespace net
