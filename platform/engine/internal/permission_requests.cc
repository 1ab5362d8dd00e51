#include "platform/engine/internal/permission_requests.h"

namespace engine {
namespace {

constexpr std::pair<GType (*)(), const char*> kPermissions[] = {
    {webkit_device_info_permission_request_get_type, "device-info"},
    {webkit_geolocation_permission_request_get_type, "geolocation"},
    {webkit_media_key_system_permission_request_get_type, "protected-media"},
    {webkit_notification_permission_request_get_type, "notifications"},
    {webkit_website_data_access_permission_request_get_type, "storage-access"},
};

}  // namespace

PermissionRequests::PermissionRequests(const PermissionManager& manager,
                                       WebKitWebView* view)
    : manager_(manager) {
  signals_.Connect(
      view, "permission-request",
      [this](WebKitPermissionRequest* request) { return OnRequest(request); });
  signals_.Connect(
      view, "query-permission-state",
      [this](WebKitPermissionStateQuery* query) { return OnQuery(query); });
}

bool PermissionRequests::OnRequest(WebKitPermissionRequest* request) const {
  for (const auto& [type, name] : kPermissions) {
    if (G_OBJECT_TYPE(request) != type()) continue;
    if (manager_.IsGranted(name)) {
      webkit_permission_request_allow(request);
    } else {
      webkit_permission_request_deny(request);
    }
    return true;
  }
  return false;
}

bool PermissionRequests::OnQuery(WebKitPermissionStateQuery* query) const {
  webkit_permission_state_query_finish(
      query, manager_.IsGranted(webkit_permission_state_query_get_name(query))
                 ? WEBKIT_PERMISSION_STATE_GRANTED
                 : WEBKIT_PERMISSION_STATE_DENIED);
  return true;
}

}  // namespace engine
