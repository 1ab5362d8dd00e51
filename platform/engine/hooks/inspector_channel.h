// Makes the main process the server of WebKit's remote inspector, so that the
// pages and workers that WebKit offers for inspection come to us, and to no one
// else. WebKitGTK has no public way to reach a page's inspector agent from the
// embedder: its own inspector window cannot be hosted in a page of ours, and
// its remote server listens on a port that any local page can reach.
// tests/devtools/docking.inside.js fails when this stops working.

#pragma once

#include <functional>
#include <string>

#include "platform/base/scoped_fd.h"

namespace engine::hooks {

// Call once, before the first web context exists. `address` ("127.0.0.1:N")
// is where our own listener accepts the web processes, which offer their
// workers there. WebKit's side in this process then listens on nothing, and
// hands the server a socket instead: `connected` gets our end of it.
void ServeInspector(const std::string& address,
                    std::function<void(base::ScopedFd)> connected);

// Once WebKit's side of this process has read the address, which it does as
// the first view is made: from then on only web processes learn it, and not
// every program that the application starts.
void KeepInspectorAddressToWebProcesses();
// Empty in a web process, or without a server.
const std::string& GetInspectorAddress();
// In the main process: hands the server its end of a web process's pair.
void ConnectInspectorTarget(base::ScopedFd fd);
// In a web process: the end of that pair, which becomes WebKit's connection to
// the address. Nothing there connects to the address for real.
void UseInspectorSocket(base::ScopedFd fd);
// The variable through which WebKit learns it.
inline constexpr char kInspectorServerVariable[] = "WEBKIT_INSPECTOR_SERVER";

}  // namespace engine::hooks
