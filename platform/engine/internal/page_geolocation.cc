/*
 * Registers this object with the shared GeolocationProvider while WebKit wants positions, and
 * passes what the provider reports back to the context's geolocation manager.
 */
#include "platform/engine/internal/page_geolocation.h"

namespace engine {

PageGeolocation::PageGeolocation(WebKitWebContext* web_context)
    : manager_(webkit_web_context_get_geolocation_manager(web_context)) {
  signals_.Connect(manager_, "start", [this] {
    GeolocationProvider::Get().Start(this);
    // Handled: WebKit would otherwise ask the system's location service.
    return true;
  });
  signals_.Connect(manager_, "stop",
                   [this] { GeolocationProvider::Get().Stop(this); });
}

// Runs whether or not a "start" is outstanding, so Stop has to accept a client that is not
// registered.
PageGeolocation::~PageGeolocation() { GeolocationProvider::Get().Stop(this); }

void PageGeolocation::OnPosition(const NetworkPosition& position) {
  WebKitGeolocationPosition* const answer = webkit_geolocation_position_new(
      position.latitude, position.longitude, position.accuracy);
  webkit_geolocation_manager_update_position(manager_, answer);
  // The manager does not take the answer over.
  webkit_geolocation_position_free(answer);
}

void PageGeolocation::OnFailed(const char* reason) {
  webkit_geolocation_manager_failed(manager_, reason);
}

}  // namespace engine
