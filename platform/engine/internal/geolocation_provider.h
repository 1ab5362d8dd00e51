// The one source of positions for every page. When a page starts asking, it
// loads the services from a new access-token store of the BrowserClient, asks
// the first of them, and hands the answer to every page that is asking then.
// It lasts as long as the process. UI thread.

#pragma once

#include <memory>
#include <vector>

#include "platform/base/weak_ptr.h"
#include "platform/engine/access_token_store.h"
#include "platform/engine/internal/network_location_request.h"

namespace engine {

class GeolocationProvider {
 public:
  // Hears the answers while it is started.
  class Client {
   public:
    virtual void OnPosition(const NetworkPosition& position) = 0;
    virtual void OnFailed(const char* reason) = 0;

   protected:
    ~Client() = default;
  };

  static GeolocationProvider& Get();

  void OptIn() { opted_in_ = true; }

  // A client that starts again has a new answer coming.
  void Start(Client* client);
  void Stop(Client* client);

 private:
  void Ask();
  void OnTokens(AccessTokenStore::AccessTokens tokens,
                std::shared_ptr<net::URLRequestContext> context);
  void OnAnswer(const base::Url& service, const NetworkLocationAnswer& answer);
  void Tell(const NetworkLocationAnswer& answer);
  void Cancel();

  bool opted_in_ = false;
  std::vector<Client*> clients_;
  bool asking_ = false;
  std::unique_ptr<AccessTokenStore> store_;
  std::unique_ptr<NetworkLocationRequest> request_;
  base::WeakPtrFactory<GeolocationProvider> weak_factory_{this};
};

}  // namespace engine
