// Serves a request from the network, by a transaction of its context.

#pragma once

#include <memory>

#include "platform/net/http_transaction.h"
#include "platform/net/url_request_job.h"

namespace net {

class URLRequestHttpJob : public URLRequestJob {
 public:
  using URLRequestJob::URLRequestJob;

  void Start() override;
  void Read() override;

 private:
  std::unique_ptr<HttpTransaction> transaction_;
};

}  // namespace net
