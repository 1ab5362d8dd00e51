// Tells the engine's network location provider which location services to ask,
// through which request context, and keeps the tokens that they hand out. The
// provider asks BrowserClient for a new store each time it starts asking, and
// shares it with nobody. UI thread.

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/url.h"

namespace net {
struct URLRequestContext;
}

namespace engine {

class AccessTokenStore {
 public:
  // Each service with the token to send it; an empty token is not sent.
  using AccessTokens = std::vector<std::pair<base::Url, std::u16string>>;
  using LoadCallback = std::function<void(
      AccessTokens, std::shared_ptr<net::URLRequestContext>)>;

  virtual ~AccessTokenStore() = default;

  // Answers once, now or later.
  virtual void LoadAccessTokens(LoadCallback callback) = 0;
  // What `server` handed out with a position.
  virtual void SaveAccessToken(const base::Url& server,
                               const std::u16string& token) = 0;
};

// Until this is called, the provider asks no service and every page's request
// for its position fails.
void UserDidOptIntoLocationServices();

}  // namespace engine
