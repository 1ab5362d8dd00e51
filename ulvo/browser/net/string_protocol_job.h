// Answers a request with the text that a script handler gives: a string, or a
// dictionary with "data", "mimeType" and "charset". IO thread.

#pragma once

#include "platform/net/url_request_simple_job.h"
#include "ulvo/browser/net/js_asker.h"

namespace ulvo {

// The head of a response whose body a script gave at once: 200, open to every
// origin, with the "mimeType" and "charset" of `options` where they are fit
// for a header.
net::ResponseInfo GetScriptResponseHead(const base::Value& options);

class StringProtocolJob : public JsAsker<net::URLRequestSimpleJob> {
 public:
  using JsAsker::JsAsker;

 private:
  // JsAsker:
  void StartWithOptions(base::Value options) override;
};

}  // namespace ulvo
