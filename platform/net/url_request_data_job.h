// Serves a data: URL. The engine decodes those of its pages itself; this is for
// what is fetched on their behalf, such as a proxy script.

#pragma once

#include "platform/net/url_request_simple_job.h"

namespace net {

class URLRequestDataJob : public URLRequestSimpleJob {
 public:
  using URLRequestSimpleJob::URLRequestSimpleJob;

  void Start() override;
};

}  // namespace net
