#include "platform/net/url_request.h"

#include "platform/net/net_errors.h"
#include "platform/net/url_request_context.h"

namespace net {
namespace {

uint64_t g_last_id = 0;

// A session may speak with one agent for all of its pages.
RequestInfo WithAgentOf(const URLRequestContext& context, RequestInfo info) {
  if (!context.user_agent_override.empty()) {
    info.headers.Set("User-Agent", context.user_agent_override);
  }
  return info;
}

}  // namespace

URLRequest::URLRequest(std::shared_ptr<URLRequestContext> context,
                       RequestInfo info, ResponseDelegate* delegate)
    : context_(std::move(context)),
      info_(WithAgentOf(*context_, std::move(info))),
      delegate_(delegate),
      id_(++g_last_id) {
  context_->requests.push_back(this);
  Log("URL_REQUEST_START_JOB",
      {{"method", info_.method},
       {"url", info_.query_is_secret ? info_.url.GetSpecWithoutLoginAndQuery()
                                     : info_.url.GetSpecWithoutLogin()}});
  if (!info_.url.is_valid()) {
    Later<int>(&URLRequest::OnFailed, ERR_INVALID_URL);
    return;
  }
  job_ = context_->job_factory->CreateJobWithHandler(info_.url.scheme(), this);
  if (job_) {
    job_->Start();
  } else {
    Later<int>(&URLRequest::OnFailed, ERR_UNKNOWN_URL_SCHEME);
  }
}

URLRequest::~URLRequest() {
  job_.reset();
  std::erase(context_->requests, this);
  Log("URL_REQUEST_END", base::Value::object());
}

void URLRequest::Read() {
  read_deferred_ = paused_;
  if (job_ && !paused_) job_->Read();
}

void URLRequest::SetPaused(bool paused) {
  paused_ = paused;
  if (read_deferred_) Read();
}

void URLRequest::OnHeaders(ResponseInfo response) {
  Log("URL_REQUEST_RESPONSE", {{"status", response.status}});
  const auto location = response.GetRedirect(info_.url);
  if (location && !context_->job_factory->IsSafeRedirectTarget(*location)) {
    return OnFailed(ERR_UNSAFE_REDIRECT);
  }
  delegate_->OnResponseStarted(std::move(response));
}

void URLRequest::OnData(std::string data) {
  delegate_->OnReadCompleted(std::move(data));
}

void URLRequest::OnFailed(int error) {
  Log("URL_REQUEST_FAILED", {{"net_error", error}});
  weak_factory_.InvalidateWeakPtrs();
  job_.reset();
  delegate_->OnFailed(error);
}

void URLRequest::Log(const char* event, base::Value parameters) const {
  if (!context_->net_log) return;
  context_->net_log->AddEvent(id_, event, std::move(parameters));
}

}  // namespace net
