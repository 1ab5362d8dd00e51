#include "ulvo/browser/ulvo_access_token_store.h"

#include <cctype>
#include <cstdlib>

#include "platform/base/logging.h"
#include "quellmark/browser/browser_context.h"

// Both come from the build, and are empty unless it was configured with them.
#ifndef VANTORIN_LOCATION_SERVICE_URL
#define VANTORIN_LOCATION_SERVICE_URL ""
#endif
#ifndef VANTORIN_DEFAULT_API_KEY
#define VANTORIN_DEFAULT_API_KEY ""
#endif

namespace ulvo {
namespace {

constexpr char kGeolocatePath[] = "/geolocation/v1/geolocate";

// Like the API-key lookup, these replace the build's values when defined,
// even as empty.
std::string GetSetting(const char* variable, const char* built) {
  const char* const value = std::getenv(variable);
  return value ? value : built;
}

std::string EscapeQueryValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      escaped += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return escaped;
}

}  // namespace

UlvoAccessTokenStore::UlvoAccessTokenStore() {
  engine::UserDidOptIntoLocationServices();
}

base::Url UlvoAccessTokenStore::GetLocationServiceUrl() {
  std::string base =
      GetSetting("VANTORIN_LOCATION_SERVICE", VANTORIN_LOCATION_SERVICE_URL);
  if (base.empty()) return {};
  while (base.ends_with('/')) base.pop_back();
  base::Url service(base + kGeolocatePath);
  // The key and the position must not cross the network in the clear.
  if (service.scheme() != "https") {
    LOG(ERROR) << "The location service must be reached by https.";
    return {};
  }
  const std::string key =
      GetSetting("GOOGLE_API_KEY", VANTORIN_DEFAULT_API_KEY);
  if (key.empty()) return service;
  return base::Url(service.spec() + "?key=" + EscapeQueryValue(key));
}

void UlvoAccessTokenStore::LoadAccessTokens(LoadCallback callback) {
  AccessTokens tokens;
  if (const base::Url service = GetLocationServiceUrl(); service.is_valid()) {
    tokens.emplace_back(service, std::u16string());
  }
  callback(std::move(tokens),
           quellmark::BrowserContext::From("", false)->GetRequestContext());
}

}  // namespace ulvo
