// Settings of JavaScriptCore's heap that WebKitGTK offers no API for.

#pragma once

namespace engine::hooks {

// JavaScriptCore suspends threads with SIGUSR1, which Node.js claims for its
// inspector. Must precede every other use of WebKit.
void MoveGarbageCollectorSignal();

}  // namespace engine::hooks
