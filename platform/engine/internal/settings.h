// WebKit's settings for a page.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/glib_ptr.h"
#include "platform/engine/web_preferences.h"

namespace engine {

// With what is the same for all pages.
base::GObjectPtr<WebKitSettings> CreateSettings();

class PageSettings {
 public:
  explicit PageSettings(WebKitWebView* view) : view_(view) {}

  // Some take effect with the next document only.
  void Apply(const WebPreferences& preferences);

 private:
  void SetAlwaysVisible(bool always_visible);

  WebKitWebView* const view_;
  base::CPtr<WebKitUserScript, webkit_user_script_unref> always_visible_script_;
};

}  // namespace engine
