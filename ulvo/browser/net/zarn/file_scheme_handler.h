// Serves file: URLs, which may lead into an archive.

#pragma once

#include "platform/net/url_request.h"
#include "platform/net/url_request_job_factory.h"
#include "ulvo/browser/net/zarn/url_request_zarn_job.h"

namespace ulvo {

class FileSchemeHandler : public net::ProtocolHandler {
 public:
  std::unique_ptr<net::URLRequestJob> MaybeCreateJob(
      net::URLRequest* request) const override {
    auto job = std::make_unique<zarn::URLRequestZarnJob>(request);
    job->Initialize(request->info().url.ToFilePath().value_or(""));
    return job;
  }

  // No server may send a request to the user's files.
  bool IsSafeRedirectTarget(const base::Url&) const override { return false; }
};

}  // namespace ulvo
