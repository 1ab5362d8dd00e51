/*
 * Passes the request to a transaction and turns its callbacks into notifications of the job.
 */
#include "platform/net/url_request_http_job.h"

#include "platform/net/net_errors.h"
#include "platform/net/url_request_context.h"

namespace net {

void URLRequestHttpJob::Start() {
  transaction_ =
      context()->transaction_factory->CreateTransaction(context().get());
  // The callbacks hold a bare pointer to the job, which owns the transaction.
  transaction_->Start(request(), [this](int error) {
    if (error != OK) return NotifyFailed(error);
    NotifyHeadersComplete(transaction_->response());
  });
}

void URLRequestHttpJob::Read() {
  transaction_->Read(kMaxReadSize, [this](int error, std::string data) {
    if (error != OK) return NotifyFailed(error);
    NotifyReadComplete(std::move(data));
  });
}

}  // namespace net
