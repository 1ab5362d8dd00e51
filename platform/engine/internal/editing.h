// Edits a page's focused frame, and moves the focus within the page.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/engine/page.h"

namespace engine {

void ExecuteEditCommand(WebKitWebView* view, EditCommand command);

// WebKit has no call for this, so the page sees a press of the Tab key.
void TraverseFocus(WebKitWebView* view, bool reverse);

}  // namespace engine
