/*
 * Answers WebKit's "permission-request" and "query-permission-state" signals for one view, within
 * the handler itself. Both go the same two ways: capture is put to the page's delegate through
 * MayCapture, with the origin of the view's current document, and other permissions are looked up
 * by name in the PermissionManager. A request of a type that the table lacks is left to WebKit,
 * while a query gets an answer whatever its name.
 */
#include "platform/engine/internal/permission_requests.h"

#include "platform/base/glib_ptr.h"

namespace engine {
namespace {

// Holds the functions that give the types, not the types themselves, because GObject registers a
// type only at run time and the table is constexpr.
constexpr std::pair<GType (*)(), const char*> kPermissions[] = {
    {webkit_device_info_permission_request_get_type, "device-info"},
    {webkit_geolocation_permission_request_get_type, "geolocation"},
    {webkit_media_key_system_permission_request_get_type, "protected-media"},
    {webkit_notification_permission_request_get_type, "notifications"},
    {webkit_website_data_access_permission_request_get_type, "storage-access"},
};

// The names of the Permissions API for capture.
constexpr std::pair<std::string_view, MediaStreamType> kCapturePermissions[] = {
    {"microphone", MediaStreamType::kDeviceAudioCapture},
    {"camera", MediaStreamType::kDeviceVideoCapture},
};

// That of the view's document.
std::string OriginOf(WebKitWebView* view) {
  // Null until the view has been given something to load.
  const char* const uri = webkit_web_view_get_uri(view);
  if (!uri) return "";
  const base::CPtr<WebKitSecurityOrigin, webkit_security_origin_unref> origin(
      webkit_security_origin_new_for_uri(uri));
  const base::GCharPtr text(webkit_security_origin_to_string(origin.get()));
  // WebKit has no text for an opaque origin, so the delegate may be asked about an empty one.
  return text ? text.get() : "";
}

}  // namespace

PermissionRequests::PermissionRequests(Page& page, WebKitWebView* view)
    : page_(page),
      manager_(page.browser_context().GetPermissionManager()),
      view_(view) {
  signals_.Connect(
      view, "permission-request",
      [this](WebKitPermissionRequest* request) { return OnRequest(request); });
  signals_.Connect(
      view, "query-permission-state",
      [this](WebKitPermissionStateQuery* query) { return OnQuery(query); });
}

bool PermissionRequests::OnRequest(WebKitPermissionRequest* request) const {
  bool allow;
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    // The page's script has been told which devices to ask for already.
    auto* const media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    const std::string origin = OriginOf(view_);
    // Each kind of device that the request names must be allowed, and one refusal denies the whole
    // request. For microphone and camera together, the delegate is asked about audio, then about
    // video only if audio was allowed, and not about the display.
    allow = (!webkit_user_media_permission_is_for_audio_device(media) ||
             MayCapture(origin, MediaStreamType::kDeviceAudioCapture)) &&
            (!webkit_user_media_permission_is_for_video_device(media) ||
             MayCapture(origin, MediaStreamType::kDeviceVideoCapture)) &&
            (!webkit_user_media_permission_is_for_display_device(media) ||
             MayCapture(origin, MediaStreamType::kDesktopVideoCapture));
  } else {
    const auto known = std::ranges::find_if(kPermissions, [&](auto& entry) {
      return G_OBJECT_TYPE(request) == entry.first();
    });
    // Leaves the request unanswered here, so that another handler or WebKit's default can decide
    // it.
    if (known == std::end(kPermissions)) return false;
    allow = manager_.IsGranted(known->second);
  }
  if (allow) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return true;
}

bool PermissionRequests::OnQuery(WebKitPermissionStateQuery* query) const {
  const std::string_view name = webkit_permission_state_query_get_name(query);
  const auto capture = std::ranges::find_if(
      kCapturePermissions, [&](auto& entry) { return entry.first == name; });
  // For example, "camera" is in the capture table and goes to the delegate as kDeviceVideoCapture,
  // while "geolocation" is not and goes to the manager under that same name.
  const bool granted = capture == std::end(kCapturePermissions)
                           ? manager_.IsGranted(name)
                           : MayCapture(OriginOf(view_), capture->second);
  // The page hears granted or denied, never that it would be prompted.
  webkit_permission_state_query_finish(
      query, granted ? WEBKIT_PERMISSION_STATE_GRANTED
                     : WEBKIT_PERMISSION_STATE_DENIED);
  return true;
}

bool PermissionRequests::MayCapture(const std::string& origin,
                                    MediaStreamType type) const {
  // Without a delegate, capture is refused.
  PageDelegate* const delegate = page_.delegate();
  return delegate && delegate->CheckMediaAccessPermission(page_, origin, type);
}

}  // namespace engine
