/*
 * Sets up WebKit for a page in two stages. CreateSettings makes a settings object with the values
 * that do not depend on preferences, and PageSettings::Apply writes a page's preferences over the
 * settings of its view. Apply goes through named properties, then WebKit's feature list, then the
 * zoom level and a user script, which belong to the view rather than its settings. It may be
 * called again at any time, since it writes both the on and the off values and replaces the
 * script.
 */
#include "platform/engine/internal/settings.h"

#include <map>

#include "platform/engine/content_client.h"
#include "platform/engine/internal/always_visible.js.h"
#include "platform/engine/internal/drawing.h"

namespace engine {
namespace {

struct Property {
  const char* name;
  bool WebPreferences::*value;
};

// The names are looked up at run time: a misspelt one compiles, and then only gives a GLib warning
// while the preference has no effect. Preferences whose sense is the opposite of WebKit's cannot
// go here, as the values are copied unchanged.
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

// What the web platform may soon have, as opposed to changes in how WebKit
// itself works.
bool IsExperimental(WebKitFeature* feature) {
  const std::string_view category = webkit_feature_get_category(feature);
  // A feature that WebKit has on by default is not counted, so switching experimental features off
  // never takes away something that pages normally have.
  return webkit_feature_get_status(feature) == WEBKIT_FEATURE_STATUS_PREVIEW &&
         !webkit_feature_get_default_value(feature) &&
         (category == "CSS" || category == "DOM" || category == "HTML");
}

void ApplyFeatures(const WebPreferences& preferences,
                   WebKitSettings* settings) {
  // Keyed by WebKit's identifiers. An entry that this WebKit does not know is simply never
  // matched. The two HiddenPage features slow down hidden pages, so they are the negation of
  // always_visible.
  const std::map<std::string_view, bool> chosen = {
      {"AllowDisplayOfInsecureContent",
       preferences.allow_displaying_insecure_content},
      {"AllowRunningOfInsecureContent",
       preferences.allow_running_insecure_content},
      // This would put its own rules in the place of those two.
      {"UpgradeMixedContent", false},
      {"CanvasFilters", preferences.experimental_canvas_features_enabled},
      {"CanvasLayers", preferences.experimental_canvas_features_enabled},
      {"HiddenPageCSSAnimationSuspension", !preferences.always_visible},
      {"HiddenPageDOMTimerThrottling", !preferences.always_visible},
  };
  // Fetched once and kept for the life of the process, as the feature objects are the same for all
  // pages.
  static WebKitFeatureList* const all = webkit_settings_get_all_features();
  for (size_t i = 0; i < webkit_feature_list_get_length(all); ++i) {
    WebKitFeature* const feature = webkit_feature_list_get(all, i);
    // An entry in the map wins over the experimental switch: CanvasFilters stays off without its
    // own preference even when experimental features are on.
    if (const auto entry = chosen.find(webkit_feature_get_identifier(feature));
        entry != chosen.end()) {
      webkit_settings_set_feature_enabled(settings, feature, entry->second);
    } else if (IsExperimental(feature)) {
      // Written when false as well, so that a later Apply can switch the features off again.
      webkit_settings_set_feature_enabled(
          settings, feature, preferences.experimental_features_enabled);
    }
  }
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
  // Pages ask the page's delegate for capture devices first.
  webkit_settings_set_enable_media_stream(settings.get(), true);
  if (!HasGpu()) {
    // Emulated OpenGL is slower and larger than drawing in software.
    webkit_settings_set_hardware_acceleration_policy(
        settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  return settings;
}

void PageSettings::Apply(const WebPreferences& preferences) {
  WebKitSettings* const settings = webkit_web_view_get_settings(view_);
  for (const auto& [name, value] : kProperties) {
    g_object_set(settings, name, gboolean{preferences.*value}, nullptr);
  }
  // The preference says that security is on, WebKit's setting that it is off, hence the negation.
  webkit_settings_set_disable_web_security(settings,
                                           !preferences.web_security_enabled);
  ApplyFeatures(preferences, settings);
  webkit_web_view_set_zoom_level(view_, preferences.zoom_factor);
  SetAlwaysVisible(preferences.always_visible);
}

void PageSettings::SetAlwaysVisible(bool always_visible) {
  auto* const manager = webkit_web_view_get_user_content_manager(view_);
  // WebKit removes a script by its pointer, which is why the member keeps it. Moving it out first
  // leaves the member empty if the script is no longer wanted, and applying the same preferences
  // twice leaves one script, not two.
  if (const auto old_script = std::move(always_visible_script_))
    webkit_user_content_manager_remove_script(manager, old_script.get());
  if (!always_visible) return;
  // Runs before the document's own scripts, in sub-frames too. The null lists put no limit on the
  // URLs. A document that has already loaded is not changed by adding or removing it.
  always_visible_script_.reset(webkit_user_script_new(
      embedded::kAlwaysVisibleJs, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  webkit_user_content_manager_add_script(manager, always_visible_script_.get());
}

}  // namespace engine
