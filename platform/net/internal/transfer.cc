/*
 * Drives one libcurl handle and turns its callbacks into answers to Start and Read. Lines of a
 * head gather until a final head is announced, body bytes gather in a buffer, and Finish records
 * how it ended. None of these calls the owner directly: they schedule Deliver, a task that answers
 * Start first, and later a Read, with buffered data going out before the result.
 */
#include "platform/net/internal/transfer.h"

#include <utility>

#include "platform/net/internal/http_transfer.h"
#include "platform/net/internal/soup_headers.h"
#include "platform/net/internal/websocket_transfer.h"
#include "platform/net/net_errors.h"

namespace net {
namespace {

// Covers all heads up to the announced one together, interim and proxy heads included, because
// head_bytes_ is not reset between them.
constexpr size_t kMaxHeadBytes = 256 * 1024;

constexpr std::pair<CURLcode, Error> kErrors[] = {
    {CURLE_OK, OK},
    {CURLE_URL_MALFORMAT, ERR_INVALID_URL},
    {CURLE_COULDNT_RESOLVE_HOST, ERR_NAME_NOT_RESOLVED},
    {CURLE_COULDNT_RESOLVE_PROXY, ERR_NAME_NOT_RESOLVED},
    {CURLE_OPERATION_TIMEDOUT, ERR_CONNECTION_TIMED_OUT},
    {CURLE_PROXY, ERR_SOCKS_CONNECTION_FAILED},
    {CURLE_SSL_CONNECT_ERROR, ERR_SSL_PROTOCOL_ERROR},
    {CURLE_SEND_ERROR, ERR_CONNECTION_RESET},
    {CURLE_RECV_ERROR, ERR_CONNECTION_RESET},
    {CURLE_GOT_NOTHING, ERR_EMPTY_RESPONSE},
    {CURLE_WEIRD_SERVER_REPLY, ERR_INVALID_RESPONSE},
    {CURLE_UNSUPPORTED_PROTOCOL, ERR_INVALID_RESPONSE},
    {CURLE_PARTIAL_FILE, ERR_CONTENT_LENGTH_MISMATCH},
    {CURLE_BAD_CONTENT_ENCODING, ERR_CONTENT_DECODING_FAILED},
    {CURLE_REMOTE_FILE_NOT_FOUND, ERR_FILE_NOT_FOUND},
    {CURLE_REMOTE_ACCESS_DENIED, ERR_ACCESS_DENIED},
    {CURLE_LOGIN_DENIED, ERR_ACCESS_DENIED},
};

// A failed connect is told apart by the system's error number, with ERR_CONNECTION_FAILED if that
// says nothing specific. Codes that the table lacks, such as CURLE_WRITE_ERROR, become ERR_FAILED.
Error MapCurlError(CURL* handle, CURLcode code) {
  if (code == CURLE_COULDNT_CONNECT) {
    long system_error = 0;
    Curl().curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &system_error);
    const Error error = MapSystemError(system_error);
    return error == ERR_FAILED ? ERR_CONNECTION_FAILED : error;
  }
  for (const auto& [from, to] : kErrors) {
    if (from == code) return to;
  }
  return ERR_FAILED;
}

}  // namespace

std::unique_ptr<Transfer> Transfer::Create(
    const RequestInfo& request, std::shared_ptr<ConnectionPool> pool) {
  if (request.IsWebSocket()) {
    return std::make_unique<WebSocketTransfer>(request, std::move(pool));
  }
  return std::make_unique<HttpTransfer>(request, std::move(pool));
}

Transfer::Transfer(const RequestInfo& request,
                   std::shared_ptr<ConnectionPool> pool)
    : request_(request), pool_(std::move(pool)) {
  SetOption(CURLOPT_PROTOCOLS_STR, "http,https,ftp");
  SetOption(CURLOPT_NOSIGNAL, 1L);
  // Cancelling must not wait for a name lookup.
  SetOption(CURLOPT_QUICK_EXIT, 1L);
  SetOption(CURLOPT_TCP_KEEPALIVE, 1L);
  SetOption(CURLOPT_PREREQDATA, this);
  // libcurl calls this when the connection is ready, TLS included, and before it sends the
  // request. OnHeadComplete relies on send_time_ to tell the server's heads from those of a proxy.
  SetOption(
      CURLOPT_PREREQFUNCTION, +[](Transfer* self, char*, char*, int, int) {
        self->send_time_ = std::chrono::steady_clock::now();
        return CURL_PREREQFUNC_OK;
      });
  SetOption(CURLOPT_HEADERDATA, this);
  SetOption(
      CURLOPT_HEADERFUNCTION,
      +[](char* line, size_t, size_t size, Transfer* self) {
        // What an FTP server says on its control connection is no head.
        if (self->request_.url.scheme() != "ftp") {
          self->AddHeadLine({line, size});
        }
        // A count other than `size` makes libcurl abort the transfer. The error it then reports is
        // ignored, since Finish keeps the first result.
        return self->result_ ? 0 : size;
      });
}

Transfer::~Transfer() {
  // Taking leave of a server may still bring lines.
  SetOption(CURLOPT_HEADERFUNCTION, nullptr);
  // If only the function were cleared, libcurl would pass header lines to the write function along
  // with this pointer.
  SetOption(CURLOPT_HEADERDATA, nullptr);
  // libcurl hands over what it held back during a pause.
  SetOption(
      CURLOPT_WRITEFUNCTION,
      +[](char*, size_t, size_t size, void*) { return size; });
  // The pool must let go of the handle before handle_ is destroyed, which happens after this body.
  pool_->Remove(handle());
}

void Transfer::SetList(CURLoption option,
                       const std::vector<std::string>& items) {
  curl_slist* list = nullptr;
  for (const std::string& item : items) {
    list = Curl().curl_slist_append(list, item.c_str());
  }
  // libcurl keeps the pointer and does not copy the list, so lists_ owns it for as long as the
  // handle lives. Without items the list is null.
  SetOption(option, lists_.emplace_back(list).get());
}

HttpHeaders Transfer::GetRequestHeaders() const {
  HttpHeaders headers = request_.headers;
  if (!request_.referrer.empty()) headers.Set("Referer", request_.referrer);
  return headers;
}

void Transfer::Start(HttpTransaction::StartCallback done) {
  start_callback_ = std::move(done);
  pool_->Add(handle(), [this](CURLcode code) { OnDone(code); });
}

void Transfer::Read(size_t max_bytes, HttpTransaction::ReadCallback done) {
  read_size_ = max_bytes;
  read_callback_ = std::move(done);
  // With nothing to hand over yet, the callback waits until AddBody or Finish schedules the
  // delivery.
  if (!buffer_.empty() || result_) ScheduleDelivery();
}

void Transfer::OnDone(CURLcode code) {
  // Announces a 401 or 407 that was held back and had no body. This must precede Finish, because
  // Announce does nothing once there is a result.
  if (code == CURLE_OK) Announce();
  Finish(MapCurlError(handle(), code));
}

void Transfer::AddHeadLine(std::string_view line) {
  if (announced_) return;  // A trailer.
  head_bytes_ += line.size();
  if (head_bytes_ > kMaxHeadBytes) return Finish(ERR_INVALID_RESPONSE);
  head_ += line;
  if (line == "\r\n" || line == "\n") OnHeadComplete();
}

void Transfer::OnHeadComplete() {
  auto response = ParseResponseHead(std::exchange(head_, {}));
  if (!response) return Finish(ERR_INVALID_RESPONSE);
  response_ = std::move(*response);
  // Until there is a connection, heads come from a proxy. A challenge may be
  // one that libcurl is about to answer; if not, its body or its end follows.
  const int status = response_.status;
  // So 302 and 404 are final, 100 and 103 are passed over, 401 and 407 are held back, and 101
  // counts for a WebSocket only.
  const bool is_final = status >= 200 ? status != 401 && status != 407
                                      : status == 101 && request_.IsWebSocket();
  if (send_time_ && is_final) Announce();
}

void Transfer::Announce() {
  if (result_ || std::exchange(announced_, true)) return;
  // Both fields describe the encoded bytes: 1000 bytes of gzip may decode to 5000, which a length
  // of 1000 would contradict.
  if (request_.decode_content && response_.headers.Get("Content-Encoding")) {
    response_.headers.Remove("Content-Encoding");
    response_.headers.Remove("Content-Length");
    response_.content_length.reset();
  }
  ScheduleDelivery();
}

void Transfer::AddBody(std::string_view data) {
  buffer_ += data;
  if (read_callback_ && !data.empty()) ScheduleDelivery();
}

void Transfer::Finish(int error) {
  if (result_) return;
  result_ = error;
  ScheduleDelivery();
}

void Transfer::ScheduleDelivery() {
  // Events that come before the task has run share one delivery. The weak binding drops the task
  // if the transfer is destroyed first.
  if (std::exchange(delivery_scheduled_, true)) return;
  base::TaskRunner::Current()->PostTask(weak_factory_.Bind(&Transfer::Deliver));
}

void Transfer::Deliver() {
  // Cleared before any callback runs, so that a Read made from within one can schedule the next
  // delivery.
  delivery_scheduled_ = false;
  if (start_callback_) {
    // The callback is moved out first and no member is touched after the call, since it may
    // destroy this transfer.
    return std::exchange(start_callback_, nullptr)(announced_ ? OK : *result_);
  }
  if (!read_callback_ || (buffer_.empty() && !result_)) return;
  const auto done = std::exchange(read_callback_, nullptr);
  if (buffer_.empty()) return done(*result_, {});

  std::string data = std::exchange(buffer_, {});
  // With 10000 bytes buffered and a read_size_ of 4096, 4096 go out now and 5904 wait for the next
  // Read.
  if (data.size() > read_size_) {
    buffer_ = data.substr(read_size_);
    data.resize(read_size_);
  }
  if (!result_ && !IsBufferFull()) Resume();
  done(OK, std::move(data));
}

}  // namespace net
