// Chooses the job of a request by its scheme. A request context owns the
// factory, and the factory its handlers. IO thread.

#pragma once

#include <memory>
#include <string>

#include "platform/base/url.h"
#include "platform/net/url_request_job.h"

namespace net {

class ProtocolHandler {
 public:
  virtual ~ProtocolHandler() = default;

  // The job must not depend on the handler, which may be removed at any time.
  virtual std::unique_ptr<URLRequestJob> MaybeCreateJob(
      URLRequest* request) const = 0;
  virtual bool IsSafeRedirectTarget(const base::Url& location) const {
    return true;
  }
};

// The handler of jobs that need nothing but their request.
template <typename Job>
class SimpleProtocolHandler : public ProtocolHandler {
 public:
  std::unique_ptr<URLRequestJob> MaybeCreateJob(
      URLRequest* request) const override {
    return std::make_unique<Job>(request);
  }
};

class URLRequestJobFactory {
 public:
  virtual ~URLRequestJobFactory() = default;

  // Null if the scheme has no handler.
  virtual std::unique_ptr<URLRequestJob> CreateJobWithHandler(
      const std::string& scheme, URLRequest* request) const = 0;
  virtual bool IsHandledURL(const base::Url& url) const = 0;
  virtual bool IsSafeRedirectTarget(const base::Url& location) const = 0;
};

}  // namespace net
