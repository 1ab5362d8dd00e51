// Answers a request with the file that a script handler names: a path, or a
// dictionary with a "path". It may lead into an archive. IO thread.

#pragma once

#include "ulvo/browser/net/js_asker.h"
#include "ulvo/browser/net/zarn/url_request_zarn_job.h"

namespace ulvo {

class FileProtocolJob : public JsAsker<zarn::URLRequestZarnJob> {
 public:
  using JsAsker::JsAsker;

 private:
  // net::URLRequestJob:
  void GetResponseInfo(net::ResponseInfo* response) override;

  // JsAsker:
  void StartWithOptions(base::Value options) override;
};

}  // namespace ulvo
