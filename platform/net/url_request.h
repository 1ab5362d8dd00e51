// One exchange with the job that a context's factory picks for a URL. It adds
// no cookie and follows no redirect: the engine or a URLFetcher does that.
// Destroying the request cancels it. IO thread.

#pragma once

#include <memory>
#include <string>

#include "platform/base/task_runner.h"
#include "platform/base/value.h"
#include "platform/base/weak_ptr.h"
#include "platform/net/request_info.h"

namespace net {

class URLRequestJob;
struct URLRequestContext;

// Receives a response. Each call comes from a task of its own and may destroy
// the request.
class ResponseDelegate {
 public:
  virtual void OnResponseStarted(ResponseInfo response) = 0;
  // Answers one Read. Empty `data` ends the body.
  virtual void OnReadCompleted(std::string data) = 0;
  // May come at any time, and is the last call. `error` may be any number.
  virtual void OnFailed(int error) = 0;

 protected:
  ~ResponseDelegate() = default;
};

class URLRequest {
 public:
  // Starts at once.
  URLRequest(std::shared_ptr<URLRequestContext> context, RequestInfo info,
             ResponseDelegate* delegate);
  ~URLRequest();

  const RequestInfo& info() const { return info_; }

  // Asks for the next piece of the body, after the one before has come.
  void Read();

 private:
  friend class RequestPauser;
  friend class URLRequestJob;

  template <typename Value>
  void Later(void (URLRequest::*method)(Value), Value value) {
    base::TaskRunner::Current()->PostTask([self = weak_factory_.GetWeakPtr(),
                                           method,
                                           value = std::move(value)]() mutable {
      if (self) std::invoke(method, *self, std::move(value));
    });
  }

  void OnHeaders(ResponseInfo response);
  void OnData(std::string data);
  void OnFailed(int error);
  void SetPaused(bool paused);
  void Log(const char* event, base::Value parameters) const;

  const std::shared_ptr<URLRequestContext> context_;
  const RequestInfo info_;
  ResponseDelegate* const delegate_;
  const uint64_t id_;
  std::unique_ptr<URLRequestJob> job_;
  bool has_pauser_ = false;
  bool paused_ = false;
  bool read_deferred_ = false;
  base::WeakPtrFactory<URLRequest> weak_factory_{this};
};

}  // namespace net
