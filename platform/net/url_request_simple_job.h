// A job whose whole body is in memory.

#pragma once

#include <string>

#include "platform/net/url_request_job.h"

namespace net {

class URLRequestSimpleJob : public URLRequestJob {
 public:
  using URLRequestJob::URLRequestJob;

  void Read() override;

 protected:
  // Answers Start.
  void Respond(ResponseInfo response, std::string body);

 private:
  std::string body_;
  size_t offset_ = 0;
};

}  // namespace net
