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
// The switch that tells a web process its end of a socket pair to our
// inspector server, which WebKit there takes as its connection to the server.
inline constexpr char kInspectorSwitch[] = "inspector-fd";
// The switch of a web process launched ahead of its page: it starts WebKit at
// once, and its page's switches come later.
inline constexpr char kLaunchedAheadSwitch[] = "launched-ahead";

// In the main process: the web processes that WebKit launches while one lives
// are launched ahead, with `switches`.
class ScopedLaunchAhead {
 public:
  explicit ScopedLaunchAhead(std::vector<std::string> switches);
  ScopedLaunchAhead(const ScopedLaunchAhead&) = delete;
  ScopedLaunchAhead& operator=(const ScopedLaunchAhead&) = delete;
  ~ScopedLaunchAhead();
};

// In the main process: our end of that pair, for the web process that WebKit
// launched last. It can be taken once.
base::ScopedFd TakeSocketOfLaunchedWebProcess();

// In the web process: runs WebKit, given the whole command line.
int RunWebProcess(const std::vector<std::string>& argv);
// Likewise in a network process that our executable runs.
int RunNetworkProcess(const std::vector<std::string>& argv);

}  // namespace engine::hooks
