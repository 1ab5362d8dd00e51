// The source of the media player for file: URLs, ahead of GStreamer's own: it
// reads what the renderer client opens, such as a member of an archive, and
// leaves every other file to GStreamer. WebKit's media player opens its URLs
// itself, so this is the one way to reach it.

#pragma once

#include "platform/engine/renderer/renderer_client.h"

namespace engine {

// Before the page engine starts. `client` outlives the process's media.
void RegisterMediaSource(const RendererClient& client);

}  // namespace engine
