#include "platform/net/body_fetcher.h"

#include <utility>

namespace net {

BodyFetcher::BodyFetcher(std::shared_ptr<URLRequestContext> context,
                         RequestInfo request, size_t max_size,
                         std::chrono::milliseconds deadline, Callback done)
    : max_size_(max_size), done_(std::move(done)) {
  deadline_.Start(deadline, [this] { Finish(Result::Outcome::kTimedOut); });
  ResponseDelegate* const delegate = this;
  fetcher_ = std::make_unique<URLFetcher>(std::move(context),
                                          std::move(request), delegate);
}

BodyFetcher::~BodyFetcher() = default;

void BodyFetcher::OnResponseStarted(ResponseInfo response) {
  status_ = response.status;
  fetcher_->Read();
}

void BodyFetcher::OnReadCompleted(std::string data) {
  if (data.empty()) return Finish(Result::Outcome::kComplete);
  if (body_.size() + data.size() > max_size_)
    return Finish(Result::Outcome::kTooLarge);
  body_ += data;
  fetcher_->Read();
}

void BodyFetcher::OnFailed(int error) { Finish(Result::Outcome::kFailed); }

void BodyFetcher::Finish(Result::Outcome outcome) {
  if (!done_) return;
  deadline_.Stop();
  fetcher_.reset();
  Result result{.outcome = outcome, .status = status_};
  if (outcome == Result::Outcome::kComplete) result.body = std::move(body_);
  std::exchange(done_, nullptr)(std::move(result));
}

}  // namespace net
