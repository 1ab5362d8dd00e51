#include "ulvo/browser/web_contents_preferences.h"

#include <charconv>
#include <cmath>

#include "native_fenk/v8_value_converter.h"
#include "platform/base/logging.h"
#include "ulvo/common/switches.h"

namespace ulvo {
namespace {

using engine::WebPreferences;

constexpr std::pair<const char*, const char*> kRendererFeatures[] = {
    {"experimentalFeatures", switches::kExperimentalFeatures},
    {"experimentalCanvasFeatures", switches::kExperimentalCanvasFeatures},
    {"overlayScrollbars", switches::kOverlayScrollbars},
    {"sharedWorker", switches::kSharedWorker},
    {"pageVisibility", switches::kPageVisibility},
};

constexpr std::pair<const char*, bool WebPreferences::*> kSettings[] = {
    {"javascript", &WebPreferences::javascript_enabled},
    {"images", &WebPreferences::images_enabled},
    {"textAreasAreResizable", &WebPreferences::text_areas_are_resizable},
    {"webgl", &WebPreferences::webgl_enabled},
    {"webaudio", &WebPreferences::webaudio_enabled},
    {"webSecurity", &WebPreferences::web_security_enabled},
    {"allowDisplayingInsecureContent",
     &WebPreferences::allow_displaying_insecure_content},
    {"allowRunningInsecureContent",
     &WebPreferences::allow_running_insecure_content},
    // The engine takes its features from the main process, not from switches.
    {"experimentalFeatures", &WebPreferences::experimental_features_enabled},
    {"experimentalCanvasFeatures",
     &WebPreferences::experimental_canvas_features_enabled},
    {"pageVisibility", &WebPreferences::always_visible},
};

const char* ToSwitchValue(bool value) { return value ? "true" : "false"; }

// The shortest text that reads back as `value`.
std::string ToSwitchValue(double value) {
  char text[32];
  return {text, std::to_chars(text, std::end(text), value).ptr};
}

// Where both hold a dictionary under one key, the two are merged the same way;
// any other value replaces what was there.
void MergeDictionaries(base::Value& into, const base::Value& from) {
  for (const auto& [key, value] : from.items()) {
    base::Value& existing = into[key];
    if (existing.is_object() && value.is_object()) {
      MergeDictionaries(existing, value);
    } else {
      existing = value;
    }
  }
}

}  // namespace

WebContentsPreferences::WebContentsPreferences(
    const fenk::Dictionary& options) {
  base::DictionaryValue dictionary;
  fenk::ConvertFromV8(options.isolate(), options.GetHandle(), &dictionary);
  for (const char* key : {"embedder", "isGuest", "session"})
    dictionary.erase(key);
  web_preferences_ = std::move(dictionary);
}

void WebContentsPreferences::Merge(const base::Value& extra) {
  if (!extra.is_object()) return;
  if (!web_preferences_.is_object()) web_preferences_ = base::DictionaryValue();
  MergeDictionaries(web_preferences_, extra);
}

void WebContentsPreferences::AppendExtraCommandLineSwitches(
    base::CommandLine& command_line) const {
  if (Find<bool>("directWrite") == false)
    command_line.AppendSwitch(switches::kDisableDirectWrite);
  if (Find<bool>("plugins") == true)
    command_line.AppendSwitch(switches::kEnablePlugins);
  for (const auto& [key, name] : kRendererFeatures) {
    if (const auto enabled = Find<bool>(key))
      command_line.AppendSwitch(name, ToSwitchValue(*enabled));
  }
  command_line.AppendSwitch(switches::kNodeIntegration,
                            ToSwitchValue(HasNodeIntegration()));
  if (const auto preload = GetPreloadScript()) {
    command_line.AppendSwitch(switches::kPreloadScript, preload->native());
  }
  if (const double factor = Find<double>("zoomFactor").value_or(1);
      factor != 1) {
    command_line.AppendSwitch(switches::kZoomFactor, ToSwitchValue(factor));
  }
  if (const auto id = Find<int>("guestInstanceId")) {
    command_line.AppendSwitch(switches::kGuestInstanceId, std::to_string(*id));
  }
}

void WebContentsPreferences::OverrideWebkitPrefs(
    WebPreferences& preferences) const {
  if (const auto secure = Find<bool>("webSecurity")) {
    preferences.allow_displaying_insecure_content = !*secure;
    preferences.allow_running_insecure_content = !*secure;
  }
  for (const auto& [key, setting] : kSettings) {
    if (const auto value = Find<bool>(key)) preferences.*setting = *value;
  }
  if (const auto factor = Find<double>("zoomFactor");
      factor > 0 && std::isfinite(*factor)) {
    preferences.zoom_factor = *factor;
  }
}

bool WebContentsPreferences::ReachesNode() const {
  return HasNodeIntegration() || Find<std::string>("preload") ||
         Find<std::string>("preloadURL");
}

bool WebContentsPreferences::HasNodeIntegration() const {
  return Find<bool>("nodeIntegration") != false &&
         Find<std::string>("nodeIntegration") != "disable";
}

std::optional<std::filesystem::path> WebContentsPreferences::GetPreloadScript()
    const {
  if (const auto path = Find<std::string>("preload")) {
    if (std::filesystem::path(*path).is_absolute()) return path;
    LOG(ERROR) << "preload script must have absolute path.";
  } else if (const auto url = Find<std::string>("preloadURL")) {
    if (auto path = base::Url(*url).ToFilePath()) return path;
    LOG(ERROR) << "preload url must be file:// protocol.";
  }
  return std::nullopt;
}

}  // namespace ulvo
