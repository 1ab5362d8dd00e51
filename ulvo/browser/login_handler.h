// One request that waits for a name and a password. Those who may answer share
// it, on the UI thread. The first answer counts; one for a request that has
// been cancelled is dropped further down.

#pragma once

#include <utility>

#include "platform/engine/page.h"
#include "platform/net/network_prompts.h"

namespace ulvo {

class LoginHandler {
 public:
  LoginHandler(engine::Page* page, net::RequestInfo request,
               net::AuthChallenge auth_info, net::AuthCallback done)
      : page_(page ? page->GetWeakPtr() : base::WeakPtr<engine::Page>()),
        request_(std::move(request)),
        auth_info_(std::move(auth_info)),
        done_(std::move(done)) {}

  // The engine's page that made the request. Null if the request has no page,
  // or that page is gone.
  engine::Page* GetWebContents() const { return page_.get(); }
  const net::RequestInfo& request() const { return request_; }
  const net::AuthChallenge& auth_info() const { return auth_info_; }

  void Login(net::AuthCredentials credentials) {
    Answer(std::move(credentials));
  }
  // The request goes on without credentials.
  void CancelAuth() { Answer(std::nullopt); }

 private:
  void Answer(std::optional<net::AuthCredentials> credentials) {
    if (const auto done = std::exchange(done_, nullptr))
      done(std::move(credentials));
  }

  const base::WeakPtr<engine::Page> page_;
  const net::RequestInfo request_;
  const net::AuthChallenge auth_info_;
  net::AuthCallback done_;
};

}  // namespace ulvo
