#include "platform/engine/internal/geolocation_provider.h"

#include <algorithm>

#include "platform/engine/browser_client.h"

namespace engine {
namespace {

constexpr char kNotAllowed[] =
    "User has not allowed access to system location.";
constexpr char kNoService[] = "No location service is configured.";

}  // namespace

void UserDidOptIntoLocationServices() { GeolocationProvider::Get().OptIn(); }

GeolocationProvider& GeolocationProvider::Get() {
  static GeolocationProvider* const provider = new GeolocationProvider;
  return *provider;
}

void GeolocationProvider::Start(Client* client) {
  if (std::ranges::find(clients_, client) == clients_.end()) {
    clients_.push_back(client);
  }
  // A question already on its way answers this client too.
  if (!asking_) Ask();
}

void GeolocationProvider::Stop(Client* client) {
  std::erase(clients_, client);
  if (clients_.empty()) Cancel();
}

void GeolocationProvider::Ask() {
  // Making the store may be what opts the user in.
  store_ = BrowserClient::Get().CreateAccessTokenStore();
  if (!store_) return Tell({.error = kNoService});
  if (!opted_in_) return Tell({.error = kNotAllowed});
  asking_ = true;
  store_->LoadAccessTokens(weak_factory_.Bind(&GeolocationProvider::OnTokens));
}

void GeolocationProvider::OnTokens(
    AccessTokenStore::AccessTokens tokens,
    std::shared_ptr<net::URLRequestContext> context) {
  if (!asking_) return;
  if (tokens.empty() || !context) return Tell({.error = kNoService});
  const auto& [service, token] = tokens.front();
  request_ = std::make_unique<NetworkLocationRequest>(
      std::move(context), service, token,
      weak_factory_.Bind(&GeolocationProvider::OnAnswer, service));
}

void GeolocationProvider::OnAnswer(const base::Url& service,
                                   const NetworkLocationAnswer& answer) {
  if (!answer.access_token.empty() && store_) {
    store_->SaveAccessToken(service, answer.access_token);
  }
  Tell(answer);
}

void GeolocationProvider::Tell(const NetworkLocationAnswer& answer) {
  Cancel();
  // A client may stop, or another start, while it hears the answer.
  for (Client* client : std::vector(clients_)) {
    if (std::ranges::find(clients_, client) == clients_.end()) continue;
    if (answer.position) {
      client->OnPosition(*answer.position);
    } else {
      client->OnFailed(answer.error.c_str());
    }
  }
}

void GeolocationProvider::Cancel() {
  asking_ = false;
  weak_factory_.InvalidateWeakPtrs();
  // A request that is answering touches nothing of its own afterwards.
  request_.reset();
  store_.reset();
}

}  // namespace engine
