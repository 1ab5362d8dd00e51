/*
 * Wraps a network transaction and passes its results on at once, later or as a failure. Start and
 * Read record the one pending call in callback_type_ before anything can complete it. A network
 * result arrives in OnStarted or OnRead, and Throttle either lets it through to Complete or keeps
 * it until the interceptor calls FireThrottledCallback.
 */
#include "quellmark/browser/net/devtools_network_transaction.h"

#include <utility>

#include "platform/base/browser_threads.h"
#include "platform/net/net_errors.h"
#include "quellmark/browser/net/devtools_network_controller.h"
#include "quellmark/browser/net/devtools_network_interceptor.h"

namespace quellmark {
namespace {

// About what the head of `response` took on the wire.
size_t GetHeadSize(const net::ResponseInfo& response) {
  // The literal stands for a status line with any three-digit code, less its terminating NUL: "OK"
  // without headers makes 2 + 17 = 19 bytes.
  return response.status_text.size() + response.headers.ToString().size() +
         sizeof("HTTP/1.1 200 \r\n\r\n") - 1;
}

}  // namespace

DevToolsNetworkTransaction::DevToolsNetworkTransaction(
    DevToolsNetworkController& controller,
    std::unique_ptr<net::HttpTransaction> network)
    : controller_(controller), network_(std::move(network)) {}

DevToolsNetworkTransaction::~DevToolsNetworkTransaction() {
  // The interceptor keeps plain pointers, so this one must be taken out before it dangles.
  if (interceptor_) interceptor_->RemoveTransaction(this);
}

void DevToolsNetworkTransaction::Start(net::RequestInfo request,
                                       StartCallback done) {
  // Stored before the controller is asked for an interceptor, because ProcessRequest, which is
  // there for the controller, reads and changes request_.
  request_ = std::move(request);
  started_ = true;
  interceptor_ = controller_.GetInterceptor(*this);
  interceptor_->AddTransaction(this);
  callback_type_ = CallbackType::kStart;
  start_callback_ = std::move(done);
  if (interceptor_->ShouldFail()) {
    failed_ = true;
    return FailSoon();
  }
  network_started_ = true;
  network_->Start(std::exchange(request_, {}),
                  weak_factory_.Bind(&DevToolsNetworkTransaction::OnStarted));
}

void DevToolsNetworkTransaction::Read(size_t max_bytes, ReadCallback done) {
  callback_type_ = CallbackType::kRead;
  read_callback_ = std::move(done);
  if (failed_) return FailSoon();
  network_->Read(max_bytes,
                 weak_factory_.Bind(&DevToolsNetworkTransaction::OnRead));
}

const net::ResponseInfo& DevToolsNetworkTransaction::response() const {
  static const net::ResponseInfo kNoResponse;
  // Nothing was asked of the network while offline.
  return network_started_ ? network_->response() : kNoResponse;
}

std::optional<std::chrono::steady_clock::time_point>
DevToolsNetworkTransaction::send_time() const {
  return network_started_ ? network_->send_time() : std::nullopt;
}

// The flag is set before the callback runs, so that a Read made from it fails too; a network
// result that comes later is dropped.
void DevToolsNetworkTransaction::Fail() {
  failed_ = true;
  if (callback_type_ != CallbackType::kNone) {
    Complete(net::ERR_INTERNET_DISCONNECTED, {});
  }
}

void DevToolsNetworkTransaction::FireThrottledCallback() {
  if (callback_type_ == CallbackType::kNone) return;
  Complete(throttled_result_, std::exchange(throttled_data_, {}));
}

void DevToolsNetworkTransaction::ProcessRequest() {
  // The header wins over the page's id, and is removed so that it does not go out with the
  // request. Without it, page 7 gives "page-7".
  if (auto id = request_.headers.Get(kClientIdHeader)) {
    client_id_ = std::move(*id);
    request_.headers.Remove(kClientIdHeader);
  } else if (request_.page_id) {
    // A remote client's emulation holds for the page that it inspects.
    client_id_ = ClientIdForPage(request_.page_id);
  }
}

void DevToolsNetworkTransaction::OnStarted(int result) {
  if (failed_ || callback_type_ == CallbackType::kNone) return;
  // The head counts against the throughput like the body.
  if (Throttle(result, result == net::OK ? GetHeadSize(response()) : 0)) return;
  Complete(result, {});
}

void DevToolsNetworkTransaction::OnRead(int result, std::string data) {
  if (failed_ || callback_type_ == CallbackType::kNone) return;
  const size_t bytes = data.size();
  // Kept in the member because a held completion outlives this call; FireThrottledCallback takes
  // it from there.
  throttled_data_ = std::move(data);
  if (Throttle(result, bytes)) return;
  Complete(result, std::exchange(throttled_data_, {}));
}

// New bytes add to what is left of the balance: after -500, a read of 1200 bytes makes 700, and
// one packet of 1500 ends the wait at -800. Errors and empty reads are held as well, with 0 bytes.
bool DevToolsNetworkTransaction::Throttle(int result, size_t bytes) {
  if (!interceptor_ || !interceptor_->ShouldThrottle()) return false;
  throttled_result_ = result;
  throttled_byte_count_ += static_cast<int64_t>(bytes);
  interceptor_->ThrottleTransaction(this,
                                    callback_type_ == CallbackType::kStart);
  return true;
}

// Needs a pending call, since any type but kStart is taken for a read. The type is reset and the
// callback moved out before it runs, so it can call Read at once.
void DevToolsNetworkTransaction::Complete(int result, std::string data) {
  // Either callback may destroy this transaction.
  if (std::exchange(callback_type_, CallbackType::kNone) ==
      CallbackType::kStart) {
    std::exchange(start_callback_, {})(result);
  } else {
    std::exchange(read_callback_, {})(result, std::move(data));
  }
}

// The caller sets callback_type_ first, as Complete picks the callback by it.
void DevToolsNetworkTransaction::FailSoon() {
  // A callback never runs before its call has returned.
  base::IoThread()->PostTask(
      [done = weak_factory_.Bind(&DevToolsNetworkTransaction::Complete)] {
        done(net::ERR_INTERNET_DISCONNECTED, std::string());
      });
}

}  // namespace quellmark
