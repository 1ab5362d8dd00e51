/*
 * Carries a job's answers to its request through URLRequest::Later, so even a job that notifies
 * from inside Start is answered in a later task.
 */
#include "platform/net/url_request_job.h"

#include "platform/net/url_request.h"

namespace net {

const RequestInfo& URLRequestJob::request() const { return request_->info(); }

const std::shared_ptr<URLRequestContext>& URLRequestJob::context() const {
  return request_->context_;
}

void URLRequestJob::NotifyHeadersComplete(ResponseInfo response) {
  // The subclass amends the response now, before the task is posted.
  GetResponseInfo(&response);
  request_->Later(&URLRequest::OnHeaders, std::move(response));
}

void URLRequestJob::NotifyReadComplete(std::string data) {
  request_->Later(&URLRequest::OnData, std::move(data));
}

void URLRequestJob::NotifyFailed(int error) {
  request_->Later(&URLRequest::OnFailed, error);
}

}  // namespace net
