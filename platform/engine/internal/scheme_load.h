// Answers one request of WebKit's scheme handler from the job factory. It
// belongs to that request, which WebKit lets go of when the load ends or is
// cancelled. UI thread.

#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <optional>
#include <span>

#include "platform/base/internal/signals.h"
#include "platform/net/url_fetcher.h"

namespace engine {

class SchemeLoad final : private net::ResponseDelegate {
 public:
  static void Start(std::shared_ptr<net::URLRequestContext> context,
                    WebKitURISchemeRequest* request);

 private:
  SchemeLoad(std::shared_ptr<net::URLRequestContext> context,
             WebKitURISchemeRequest* request);

  // net::ResponseDelegate:
  void OnResponseStarted(net::ResponseInfo response) override;
  void OnReadCompleted(std::string data) override;
  void OnFailed(int error) override;

  // Each of these three may destroy this object.
  void Respond(const net::ResponseInfo& response);
  void Pull(std::span<char> buffer, base::GObjectPtr<GTask> task);
  void AnswerPull();

  WebKitURISchemeRequest* const request_;
  net::URLFetcher fetcher_;
  // Held back until the first bytes have come, which may tell their type.
  std::optional<net::ResponseInfo> response_;
  bool responded_ = false;

  // The piece that WebKit is reading and at most one more. An empty one ends
  // the body.
  std::deque<std::string> pieces_;
  size_t offset_ = 0;
  std::optional<int> error_;

  // WebKit's waiting read.
  std::span<char> buffer_;
  base::GObjectPtr<GTask> task_;
  base::Signals cancellation_;

  base::WeakPtrFactory<SchemeLoad> weak_factory_{this};
};

}  // namespace engine
