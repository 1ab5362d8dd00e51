#include "platform/net/gateway/internal/gateway_exchange.h"

#include <charconv>

#include "platform/net/content_security_exemptions.h"
#include "platform/net/net_errors.h"

namespace net {
namespace {

std::string ToChunk(const std::string& data) {
  char size[16];
  char* const end = std::to_chars(size, std::end(size), data.size(), 16).ptr;
  return std::string(size, end) + "\r\n" + data + "\r\n";
}

}  // namespace

GatewayExchange::GatewayExchange(BufferedSocket& socket,
                                 std::shared_ptr<URLRequestContext> context,
                                 RequestJournal& journal, RequestInfo request,
                                 uint64_t body_size, base::Closure on_change)
    : socket_(socket), journal_(journal), on_change_(std::move(on_change)) {
  if (request.IsWebSocket()) {
    upload_ = std::make_shared<SocketUpload>(socket, std::nullopt);
  } else if (body_size > 0) {
    upload_ = std::make_shared<SocketUpload>(socket, body_size);
  }
  request.upload = upload_;
  request_.emplace(std::move(context), std::move(request),
                   static_cast<ResponseDelegate*>(this));
}

GatewayExchange::~GatewayExchange() {
  // A job may have copied the request.
  if (upload_) upload_->Detach();
}

GatewayExchange::State GatewayExchange::Advance() {
  if (upload_ && state_ != State::kRunning) upload_->Discard();
  if (upload_) upload_->OnSocketChanged();
  if (socket_.is_writing()) return State::kRunning;
  if (std::exchange(wants_read_, false)) request_->Read();
  if (state_ == State::kRunning) return state_;
  if (request_->info().IsWebSocket()) return State::kMustClose;
  return upload_ && !upload_->is_off_socket() ? State::kRunning : state_;
}

void GatewayExchange::OnResponseStarted(ResponseInfo response) {
  if (response.status == 401) journal_.AddChallenge(request_->info());
  if (response.status != 101) journal_.AddResponse(request_->info(), response);
  // A job that has answered without the body, or a server that has refused it.
  if (upload_ && (upload_->is_untouched() || response.status >= 300)) {
    upload_->Discard();
  }
  HttpHeaders headers = ChooseFraming(response);
  ApplyContentSecurityExemptions(request_->info().page_id, headers);
  if (!response.mime_type.empty()) {
    headers.Set("Content-Type", response.GetContentType());
  }
  // The engine would take this gateway for the proxy that asks.
  headers.Remove("Proxy-Authenticate");
  socket_.Write("HTTP/1.1 " + std::to_string(response.status) + ' ' +
                response.status_text + "\r\n" + headers.ToString() + "\r\n");
  head_sent_ = true;
  wants_read_ = state_ == State::kRunning;
  Changed();
}

HttpHeaders GatewayExchange::ChooseFraming(const ResponseInfo& response) {
  HttpHeaders headers = response.headers;
  if (response.status == 101) return headers;
  headers.RemoveHopByHop();
  if (request_->info().method == "HEAD" || response.status == 204 ||
      response.status == 304) {
    state_ = State::kComplete;
  } else if (response.content_length) {
    unsent_ = response.content_length;
    headers.Set("Content-Length", std::to_string(*unsent_));
  } else {
    chunked_ = true;
    headers.Remove("Content-Length");
    headers.Add("Transfer-Encoding", "chunked");
  }
  return headers;
}

void GatewayExchange::OnReadCompleted(std::string data) {
  if (unsent_) {
    // Bytes beyond the length would pass for the next response.
    if (data.size() > *unsent_ || (data.empty() && *unsent_ > 0)) {
      return OnFailed(ERR_CONTENT_LENGTH_MISMATCH);
    }
    *unsent_ -= data.size();
  }
  wants_read_ = !data.empty();
  if (data.empty()) state_ = State::kComplete;
  socket_.Write(chunked_ ? ToChunk(data) : std::move(data));
  Changed();
}

void GatewayExchange::OnFailed(int error) {
  if (state_ != State::kRunning) return;
  journal_.AddFailure(request_->info(), error);
  // After a bare close the engine would send the request again.
  if (!head_sent_) socket_.Write("failed\r\n\r\n");
  // And it would take a close between two chunks for the end of the body.
  if (chunked_) socket_.Write("1\r\n");
  state_ = State::kMustClose;
  wants_read_ = false;
  Changed();
}

void GatewayExchange::Changed() {
  const base::Closure on_change = on_change_;
  on_change();
}

}  // namespace net
