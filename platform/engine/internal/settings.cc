#include "platform/engine/internal/settings.h"

#include <filesystem>

#include "platform/engine/content_client.h"

namespace engine {
namespace {

struct Property {
  const char* name;
  bool WebPreferences::*value;
};

constexpr Property kProperties[] = {
    {"enable-javascript", &WebPreferences::javascript_enabled},
    {"javascript-can-open-windows-automatically",
     &WebPreferences::javascript_can_open_windows_automatically},
    {"javascript-can-access-clipboard",
     &WebPreferences::javascript_can_access_clipboard},
    {"auto-load-images", &WebPreferences::images_enabled},
    {"enable-resizable-text-areas", &WebPreferences::text_areas_are_resizable},
    {"enable-html5-local-storage", &WebPreferences::local_storage_enabled},
    {"enable-html5-database", &WebPreferences::databases_enabled},
    {"enable-webgl", &WebPreferences::webgl_enabled},
    {"enable-webaudio", &WebPreferences::webaudio_enabled},
    {"allow-file-access-from-file-urls",
     &WebPreferences::allow_file_access_from_file_urls},
    {"allow-universal-access-from-file-urls",
     &WebPreferences::allow_universal_access_from_file_urls},
};

bool HasGpu() {
  std::error_code ignored;
  return std::filesystem::exists("/dev/dri", ignored);
}

}  // namespace

base::GObjectPtr<WebKitSettings> CreateSettings() {
  base::GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  webkit_settings_set_user_agent(settings.get(),
                                 ContentClient::Get().GetUserAgent().c_str());
  // Quirks would replace the user agent on some sites.
  webkit_settings_set_enable_site_specific_quirks(settings.get(), false);
  // A cached document would come back without its Node.js environment.
  webkit_settings_set_enable_page_cache(settings.get(), false);
  if (!HasGpu()) {
    // Emulated OpenGL is slower and larger than drawing in software.
    webkit_settings_set_hardware_acceleration_policy(
        settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  return settings;
}

void ApplyWebPreferences(const WebPreferences& preferences,
                         WebKitSettings* settings) {
  for (const auto& [name, value] : kProperties) {
    g_object_set(settings, name, gboolean{preferences.*value}, nullptr);
  }
  webkit_settings_set_disable_web_security(settings,
                                           !preferences.web_security_enabled);
}

}  // namespace engine
