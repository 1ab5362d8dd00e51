// Answers a request with the bytes that a script handler gives: a Buffer, or a
// dictionary with such "data", "mimeType" and "charset". IO thread.

#pragma once

#include "platform/net/url_request_simple_job.h"
#include "ulvo/browser/net/js_asker.h"

namespace ulvo {

class BufferProtocolJob : public JsAsker<net::URLRequestSimpleJob> {
 public:
  using JsAsker::JsAsker;

 private:
  // JsAsker:
  void StartWithOptions(base::Value options) override;
};

}  // namespace ulvo
