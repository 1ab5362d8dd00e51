#include "quellmark/browser/url_request_context_getter.h"

namespace quellmark {

const std::shared_ptr<net::URLRequestContext>&
URLRequestContextGetter::GetURLRequestContext() {
  if (context_) return context_;
  context_ = net::URLRequestContext::Create();
  context_->user_agent = delegate_->GetUserAgent();
  context_->cookie_store = delegate_->CreateCookieStore();
  context_->job_factory = delegate_->CreateJobFactory();
  return context_;
}

}  // namespace quellmark
