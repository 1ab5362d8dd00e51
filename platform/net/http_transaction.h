// One request and its response on the network. It finds the proxy, connects and
// has certificates judged by itself. Destroying it cancels it. IO thread.
//
// A callback never runs before its call has returned, and may destroy the
// transaction.

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/request_info.h"

namespace net {

struct URLRequestContext;

class HttpTransaction {
 public:
  using StartCallback = std::function<void(int error)>;
  // Empty `data` with OK ends the body.
  using ReadCallback = std::function<void(int error, std::string data)>;

  virtual ~HttpTransaction() = default;

  virtual void Start(RequestInfo request, StartCallback done) = 0;
  // One at a time, after Start has succeeded.
  virtual void Read(size_t max_bytes, ReadCallback done) = 0;

  // Valid once Start has succeeded.
  virtual const ResponseInfo& response() const = 0;
  // When the request went out, if it has.
  virtual std::optional<std::chrono::steady_clock::time_point> send_time()
      const = 0;
};

class HttpTransactionFactory {
 public:
  virtual ~HttpTransactionFactory() = default;

  // `context` outlives the transaction.
  virtual std::unique_ptr<HttpTransaction> CreateTransaction(
      URLRequestContext* context) = 0;
};

}  // namespace net
