// Makes this executable WebKit's web process, so that pages and Node.js share
// one. WebKitGTK starts a fixed helper program and offers no way to name
// another.

#pragma once

#include <string>
#include <vector>

#include "platform/base/scoped_fd.h"

namespace engine::hooks {

// The switch that tells a web process its end of a socket pair.
inline constexpr char kChannelSwitch[] = "channel-fd";

// In the main process: our end of that pair, for the web process that WebKit
// launched last. It can be taken once.
base::ScopedFd TakeSocketOfLaunchedWebProcess();

// In the web process: runs WebKit, given the whole command line.
int RunWebProcess(const std::vector<std::string>& argv);

}  // namespace engine::hooks
