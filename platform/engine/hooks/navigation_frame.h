// WebKitGTK asks whether a navigation may start without saying which frame it
// is for. Its first public sign of a main-frame navigation is the start of the
// load, and that is too late to refuse it: the document's before-unload
// handlers have run and its pending requests are aborted.

#pragma once

#include <webkit2/webkit2.h>

namespace engine::hooks {

bool NavigatesMainFrame(WebKitNavigationAction* action);

}  // namespace engine::hooks
