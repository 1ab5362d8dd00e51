// Answers a request by fetching another URL that a script handler names, in a
// dictionary with "url", "method", "referrer" and "session", and passing on the
// last response of that fetch. IO thread.

#pragma once

#include <memory>
#include <optional>

#include "platform/net/url_fetcher.h"
#include "ulvo/browser/net/js_asker.h"

namespace ulvo {

class HttpProtocolJob : public JsAsker<net::URLRequestJob>,
                        private net::ResponseDelegate {
 public:
  using JsAsker::JsAsker;

  // net::URLRequestJob:
  void Read() override { fetcher_->Read(); }

 private:
  // A context of its own, with no cookies, cache or proxy of any session.
  std::shared_ptr<net::URLRequestContext> CreateFreshContext() const;

  // JsAsker:
  void StartWithOptions(base::Value options) override;

  // net::ResponseDelegate:
  void OnResponseStarted(net::ResponseInfo response) override {
    NotifyHeadersComplete(std::move(response));
  }
  void OnReadCompleted(std::string data) override {
    NotifyReadComplete(std::move(data));
  }
  void OnFailed(int error) override { NotifyFailed(error); }

  // The body flows from it as fast as it is read, so there is nothing to hold.
  std::optional<net::URLFetcher> fetcher_;
};

}  // namespace ulvo
