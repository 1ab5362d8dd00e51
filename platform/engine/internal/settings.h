// WebKit's settings for a page.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/base/glib_ptr.h"
#include "platform/engine/web_preferences.h"

namespace engine {

// With what is the same for all pages.
base::GObjectPtr<WebKitSettings> CreateSettings();

void ApplyWebPreferences(const WebPreferences& preferences,
                         WebKitSettings* settings);

}  // namespace engine
