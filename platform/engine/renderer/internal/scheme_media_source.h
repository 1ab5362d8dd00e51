// The source of the media player for the schemes of the job factory: it reads
// through the main process, so that the application's handlers answer the
// player as they answer every other load of the page's.

#pragma once

#include <string>
#include <vector>

namespace engine {

// Lets the source claim `schemes` from now on, beside those before. Needs
// GStreamer to be initialised. Any thread.
void RegisterSchemeMediaSource(const std::vector<std::string>& schemes);

}  // namespace engine
