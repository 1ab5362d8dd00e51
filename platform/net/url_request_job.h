// Produces the response of one request. A protocol handler makes it, and its
// request owns it; to cancel a job is to destroy it. IO thread.
//
// A job answers Start and each Read with one notification, at once or later.
// Notifying never destroys or re-enters the job.

#pragma once

#include <string>

#include "platform/net/request_info.h"

namespace net {

class URLRequest;
struct URLRequestContext;

class URLRequestJob {
 public:
  explicit URLRequestJob(URLRequest* request) : request_(request) {}
  URLRequestJob(const URLRequestJob&) = delete;
  virtual ~URLRequestJob() = default;

  // Answered by NotifyHeadersComplete.
  virtual void Start() = 0;
  // Answered by NotifyReadComplete.
  virtual void Read() = 0;

 protected:
  const RequestInfo& request() const;
  const std::shared_ptr<URLRequestContext>& context() const;

  // Lets a subclass amend the response that its base is about to announce.
  virtual void GetResponseInfo(ResponseInfo* response) {}

  void NotifyHeadersComplete(ResponseInfo response);
  // Empty `data` ends the body.
  void NotifyReadComplete(std::string data);
  // Ends the request at any time, whatever the number.
  void NotifyFailed(int error);

 private:
  URLRequest* const request_;
};

}  // namespace net
