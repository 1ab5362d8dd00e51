// One attempt at a request: a libcurl handle, and what has come of it so far.
// A subclass speaks one protocol. It receives only about as fast as it is read.
// IO thread; callbacks run from tasks of their own and may destroy it.

#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/weak_ptr.h"
#include "platform/net/http_transaction.h"
#include "platform/net/internal/connection_pool.h"
#include "platform/net/internal/curl_functions.h"

namespace net {

class Transfer {
 public:
  // `request` outlives the transfer.
  static std::unique_ptr<Transfer> Create(const RequestInfo& request,
                                          std::shared_ptr<ConnectionPool> pool);
  virtual ~Transfer();

  // For the route, TLS and logins, which the caller sets before Start.
  template <typename Value>
  void SetOption(CURLoption option, Value value) {
    Curl().curl_easy_setopt(handle(), option, value);
  }
  void SetList(CURLoption option, const std::vector<std::string>& items);

  void Start(HttpTransaction::StartCallback done);
  void Read(size_t max_bytes, HttpTransaction::ReadCallback done);

  // The last head received. After a failure, it may be a proxy's refusal.
  const ResponseInfo& response() const { return response_; }
  ResponseInfo& response() { return response_; }
  // When a connection to the server was ready, if one was.
  const auto& send_time() const { return send_time_; }

 protected:
  Transfer(const RequestInfo& request, std::shared_ptr<ConnectionPool> pool);

  CURL* handle() const { return handle_.get(); }
  const RequestInfo& request() const { return request_; }
  // The fields to send, but for those that libcurl adds.
  HttpHeaders GetRequestHeaders() const;

  // libcurl is through with the handle.
  virtual void OnDone(CURLcode code);
  // The buffer has room again.
  virtual void Resume() = 0;

  // Takes in one line of a response's head.
  void AddHeadLine(std::string_view line);
  // Makes the last head the answer to Start.
  void Announce();
  bool is_announced() const { return announced_; }
  bool has_ended() const { return result_.has_value(); }
  bool IsBufferFull() const { return buffer_.size() >= kMaxReadSize; }
  void AddBody(std::string_view data);
  // With OK, the body has ended.
  void Finish(int error);

 private:
  void OnHeadComplete();
  void ScheduleDelivery();
  void Deliver();

  const RequestInfo& request_;
  const std::shared_ptr<ConnectionPool> pool_;
  // The handle refers to them.
  std::vector<CurlPtr<curl_slist, &CurlFunctions::curl_slist_free_all>> lists_;
  const CurlPtr<CURL, &CurlFunctions::curl_easy_cleanup> handle_{
      Curl().curl_easy_init()};
  std::optional<std::chrono::steady_clock::time_point> send_time_;

  std::string head_;
  size_t head_bytes_ = 0;
  ResponseInfo response_;
  bool announced_ = false;
  std::string buffer_;
  std::optional<int> result_;

  HttpTransaction::StartCallback start_callback_;
  HttpTransaction::ReadCallback read_callback_;
  size_t read_size_ = 0;
  bool delivery_scheduled_ = false;
  base::WeakPtrFactory<Transfer> weak_factory_{this};
};

}  // namespace net
