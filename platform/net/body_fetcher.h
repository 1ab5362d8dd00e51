// Fetches a URL's whole body through a request context, for answers that are
// small and wanted all at once: it gives up on a body larger than a bound, and
// on a fetch that takes longer than a deadline. Destroying it cancels it. Any
// thread with a message loop.

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/timer.h"
#include "platform/net/url_fetcher.h"

namespace net {

class BodyFetcher final : private ResponseDelegate {
 public:
  struct Result {
    enum class Outcome { kComplete, kFailed, kTooLarge, kTimedOut };

    Outcome outcome = Outcome::kFailed;
    // Of the last response; with the body, only when complete.
    int status = 0;
    std::string body;
  };
  // Called once, and may destroy the fetcher.
  using Callback = std::function<void(Result)>;

  BodyFetcher(std::shared_ptr<URLRequestContext> context, RequestInfo request,
              size_t max_size, std::chrono::milliseconds deadline,
              Callback done);
  ~BodyFetcher();

 private:
  // ResponseDelegate:
  void OnResponseStarted(ResponseInfo response) override;
  void OnReadCompleted(std::string data) override;
  void OnFailed(int error) override;

  void Finish(Result::Outcome outcome);

  const size_t max_size_;
  Callback done_;
  int status_ = 0;
  std::string body_;
  base::Timer deadline_;
  std::unique_ptr<URLFetcher> fetcher_;
};

}  // namespace net
