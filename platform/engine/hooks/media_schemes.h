// WebKit's media player turns away a URL whose scheme is not one of its own,
// unless the environment variable WEBKIT_GST_ALLOWED_URI_PROTOCOLS names it.
// No call of its API widens that list; WebKit reads the variable afresh at
// each load, on the page's thread.

#pragma once

#include <string>
#include <vector>

namespace engine::hooks {

// Before any other thread reads the environment: from then on a change only
// replaces the variable's value, never the environment itself.
void PrepareMediaSchemes();

// Lets media load from `schemes` besides those that the variable named at
// start. Main thread.
void AllowMediaSchemes(const std::vector<std::string>& schemes);

}  // namespace engine::hooks
