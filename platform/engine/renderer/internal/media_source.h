// The sources of the media player for file: URLs and for the schemes of the job
// factory. WebKit's media player opens its URLs itself, so this is the one way
// to reach it. The one for file: URLs comes ahead of GStreamer's own: it reads
// what the renderer client opens, such as a member of an archive, and leaves
// every other file to GStreamer.

#pragma once

#include <string>
#include <vector>

#include "platform/engine/renderer/renderer_client.h"

namespace engine {

// Before the page engine starts, and before any other thread reads the
// environment. The sources are registered when WebKit first initialises
// GStreamer. `client` outlives the process's media.
void RegisterMediaSource(const RendererClient& client);

// The schemes whose media the main process serves. Main thread.
void SetMediaSchemes(const std::vector<std::string>& schemes);

}  // namespace engine
