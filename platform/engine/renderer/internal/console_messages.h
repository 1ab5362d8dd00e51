// Sends what a page writes to its console to the main process. Of a call with
// several arguments, WebKit passes on only the first.

#pragma once

#include "platform/engine/renderer/internal/render_view_impl.h"

namespace engine {

// For as long as `view` lives.
void ForwardConsoleMessages(RenderView::Impl& view, ipc::Channel& channel);

}  // namespace engine
