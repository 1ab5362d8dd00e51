// Names the location service that pages' positions come from: the address and
// the API key that the build was configured with, asked through the default
// session's network stack whichever session a page is in. Tokens handed out
// by the service are not kept. The BrowserClient makes one for each round of
// questions. UI thread.

#pragma once

#include "platform/engine/access_token_store.h"

namespace ulvo {

class UlvoAccessTokenStore : public engine::AccessTokenStore {
 public:
  // Opts the user into location services.
  UlvoAccessTokenStore();

  // The service's URL with the key, or an invalid URL if there is none.
  static base::Url GetLocationServiceUrl();

  // engine::AccessTokenStore:
  void LoadAccessTokens(LoadCallback callback) override;
  void SaveAccessToken(const base::Url& server,
                       const std::u16string& token) override {}
};

}  // namespace ulvo
