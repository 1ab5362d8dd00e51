#include "platform/engine/internal/load_errors.h"

#include <webkit2/webkit2.h>

#include "platform/engine/internal/net_error.h"
#include "platform/engine/internal/page_impl.h"
#include "platform/net/net_errors.h"

namespace engine {
namespace {

struct Mapping {
  GQuark (*domain)();
  int code;
  net::Error error;
};

constexpr Mapping kMappings[] = {
    {webkit_network_error_quark, WEBKIT_NETWORK_ERROR_CANCELLED,
     net::ERR_ABORTED},
    // The response turned out to be a download, or to have no content.
    {webkit_policy_error_quark,
     WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE,
     net::ERR_ABORTED},
    {webkit_plugin_error_quark, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD,
     net::ERR_ABORTED},
    {webkit_policy_error_quark, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI,
     net::ERR_UNKNOWN_URL_SCHEME},
    {webkit_policy_error_quark, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT,
     net::ERR_UNSAFE_PORT},
};

int ToNetError(Page& page, const base::Url& url, const GError* error) {
  if (error->domain == NetErrorDomain()) return error->code;
  for (const Mapping& mapping : kMappings) {
    if (g_error_matches(error, mapping.domain(), mapping.code))
      return mapping.error;
  }
  // All that WebKit sees of a failure in the gateway is a broken response.
  return page.impl().network().TakeFailure(url).value_or(net::ERR_FAILED);
}

}  // namespace

LoadError ToLoadError(Page& page, const base::Url& url, const GError* error) {
  return ToLoadError(url, ToNetError(page, url, error));
}

LoadError ToLoadError(const base::Url& url, int net_error) {
  return {net_error, net::ErrorToShortString(net_error), url};
}

}  // namespace engine
