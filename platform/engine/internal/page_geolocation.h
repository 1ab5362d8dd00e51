// Answers the position requests of a page's context from the process's
// GeolocationProvider, in place of WebKit's own provider. Whether the page may
// ask at all is PermissionRequests' concern.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/internal/signals.h"
#include "platform/engine/internal/geolocation_provider.h"

namespace engine {

class PageGeolocation : private GeolocationProvider::Client {
 public:
  explicit PageGeolocation(WebKitWebContext* web_context);
  ~PageGeolocation();

 private:
  // GeolocationProvider::Client:
  void OnPosition(const NetworkPosition& position) override;
  void OnFailed(const char* reason) override;

  WebKitGeolocationManager* const manager_;
  base::Signals signals_;
};

}  // namespace engine
