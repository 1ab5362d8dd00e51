/*
 * Answers which proxies to use by running a downloaded script on a thread of its own. Queries
 * queue up during the download and are then run one at a time, the front one being the one in
 * progress. A single deadline covers the download first and each call after that. Any failure
 * gives up the script for good, and queries are from then on answered without it.
 */
#include "platform/net/internal/pac_resolver.h"

#include "platform/base/logging.h"
#include "platform/net/internal/pac_thread.h"
#include "platform/net/net_errors.h"

namespace net {
namespace {

// Both belong to the mechanism: a script from outside must not hold the
// requests that wait for it, nor our memory, without end.
constexpr size_t kMaxScriptSize = 1024 * 1024;
// For the fetch, and for each call of the script.
constexpr std::chrono::seconds kTimeLimit(30);

}  // namespace

PacResolver::PacResolver(std::shared_ptr<URLRequestContext> context,
                         PacScript script)
    : mandatory_(script.mandatory) {
  // Fetched without a proxy, since finding one would need this very script.
  fetcher_.emplace(
      std::move(context),
      RequestInfo{.url = std::move(script.url), .bypass_proxy = true},
      static_cast<ResponseDelegate*>(this));
  deadline_.Start(kTimeLimit, [this] { OnFailed(ERR_TIMED_OUT); });
}

PacResolver::~PacResolver() = default;

void PacResolver::Resolve(Query query) {
  queries_.push_back(std::move(query));
  // With more than one query in the queue, OnResult() gets to the new one in its turn.
  if (!fetcher_ && queries_.size() == 1) RunNext();
}

void PacResolver::OnResponseStarted(ResponseInfo response) {
  if (response.status != 200) return OnFailed(ERR_INVALID_RESPONSE);
  fetcher_->Read();
}

void PacResolver::OnReadCompleted(std::string data) {
  source_ += data;
  if (source_.size() > kMaxScriptSize) return OnFailed(ERR_INVALID_RESPONSE);
  // Empty data ends the body; until then, each piece asks for the next.
  if (!data.empty()) return fetcher_->Read();
  fetcher_.reset();
  thread_ = std::make_unique<PacThread>(std::move(source_));
  RunNext();
}

void PacResolver::OnFailed(int error) {
  LOG(WARNING) << "Cannot use the proxy script: " << ErrorToString(error);
  fetcher_.reset();
  thread_.reset();
  // A late result of the abandoned call would otherwise be taken for the answer to the query now
  // in front.
  weak_factory_.InvalidateWeakPtrs();
  RunNext();
}

void PacResolver::RunNext() {
  deadline_.Stop();
  if (queries_.empty()) return;
  const auto done = weak_factory_.Bind(&PacResolver::OnResult);
  if (!thread_) {
    // Posted, so that the answer does not arrive within Resolve().
    return base::TaskRunner::Current()->PostTask(
        [done] { done(std::nullopt); });
  }
  deadline_.Start(kTimeLimit, [this] { OnFailed(ERR_TIMED_OUT); });
  thread_->FindProxy(queries_.front().url, done);
}

void PacResolver::OnResult(const std::optional<std::string>& result) {
  const Query query = std::move(queries_.front());
  queries_.pop_front();
  // Goes before `done`, which may call Resolve(): on an empty queue that starts the new query
  // itself, and a RunNext() afterwards would start it again.
  RunNext();
  if (!result && mandatory_) {
    return query.done(ERR_MANDATORY_PROXY_CONFIGURATION_FAILED, {});
  }
  ProxyList proxies = ParsePacString(result.value_or(""));
  // The list must not be empty, as a transaction reads its front.
  if (proxies.empty()) proxies.emplace_back();
  query.done(OK, std::move(proxies));
}

}  // namespace net
