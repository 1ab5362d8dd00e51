// A transaction of the network layer, as its browser context's emulated
// network lets it behave: it fails at once while offline, and otherwise its
// interceptor decides when the completions of its start and of its reads reach
// the caller. Holding back a read holds back the transfer too, since that
// receives only as fast as it is read. IO thread.

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/weak_ptr.h"
#include "platform/net/http_transaction.h"

namespace quellmark {

class DevToolsNetworkController;
class DevToolsNetworkInterceptor;

class DevToolsNetworkTransaction final : public net::HttpTransaction {
 public:
  // The request header that names a developer-tools client.
  static constexpr char kClientIdHeader[] =
      "X-DevTools-Emulate-Network-Conditions-Client-Id";

  // The client that stands for a page's developer tools: the page's
  // requests carry the page's id.
  static std::string ClientIdForPage(uint64_t page_id) {
    return "page-" + std::to_string(page_id);
  }

  // `controller` outlives the transaction.
  DevToolsNetworkTransaction(DevToolsNetworkController& controller,
                             std::unique_ptr<net::HttpTransaction> network);
  ~DevToolsNetworkTransaction() override;

  // net::HttpTransaction:
  void Start(net::RequestInfo request, StartCallback done) override;
  void Read(size_t max_bytes, ReadCallback done) override;
  const net::ResponseInfo& response() const override;
  std::optional<std::chrono::steady_clock::time_point> send_time()
      const override;

  // For the interceptor.
  bool started() const { return started_; }
  bool failed() const { return failed_; }
  // The bytes received and not yet credited.
  int64_t throttled_byte_count() const { return throttled_byte_count_; }
  void DecreaseThrottledByteCount(int64_t bytes) {
    throttled_byte_count_ -= bytes;
  }
  // Ends a pending completion, and every later one, with -106.
  void Fail();
  void FireThrottledCallback();

  // For the controller: takes the client's id out of the request.
  void ProcessRequest();
  const std::string& client_id() const { return client_id_; }

 private:
  enum class CallbackType { kNone, kRead, kStart };

  void OnStarted(int result);
  void OnRead(int result, std::string data);
  // Whether the completion is held back rather than delivered.
  bool Throttle(int result, size_t bytes);
  // Runs the kept callback with this result, to the caller's read or start.
  void Complete(int result, std::string data);
  // Completes the call that is being made with -106.
  void FailSoon();

  DevToolsNetworkController& controller_;
  base::WeakPtr<DevToolsNetworkInterceptor> interceptor_;
  const std::unique_ptr<net::HttpTransaction> network_;
  net::RequestInfo request_;
  bool started_ = false;
  bool network_started_ = false;
  bool failed_ = false;
  std::string client_id_;

  CallbackType callback_type_ = CallbackType::kNone;
  StartCallback start_callback_;
  ReadCallback read_callback_;
  int throttled_result_ = 0;
  std::string throttled_data_;
  // A balance over the transaction's whole life: credit left over from one
  // completion shortens the wait for the next.
  int64_t throttled_byte_count_ = 0;
  base::WeakPtrFactory<DevToolsNetworkTransaction> weak_factory_{this};
};

}  // namespace quellmark
