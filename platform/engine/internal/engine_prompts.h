// Carries the questions of a context's requests to the browser client, on the
// UI thread, and the answers back. Those of a context that is gone get none.

#pragma once

#include <memory>

#include "platform/engine/browser_context.h"
#include "platform/net/network_prompts.h"

namespace engine {

class EnginePrompts : public net::NetworkPrompts {
 public:
  explicit EnginePrompts(std::weak_ptr<BrowserContext> context)
      : context_(std::move(context)) {}

  // net::NetworkPrompts:
  void AllowCertificateError(const net::RequestInfo& request, int error,
                             const net::Certificate& certificate,
                             std::function<void(bool)> done) override;
  void SelectClientCertificate(const net::RequestInfo& request,
                               std::vector<std::string> authorities,
                               net::ClientCertificateCallback done) override;
  void RequestLogin(const net::RequestInfo& request,
                    const net::AuthChallenge& challenge,
                    net::AuthCallback done) override;
  void CanUseDefaultCredentials(const net::RequestInfo& request,
                                std::function<void(bool)> done) override;

 private:
  // Calls `question(context, summary of request, answer)` on the UI thread.
  template <typename Answer, typename Question>
  void Ask(const net::RequestInfo& request, std::function<void(Answer)> done,
           Question question);

  const std::weak_ptr<BrowserContext> context_;
};

}  // namespace engine
