// Settings of JavaScriptCore's heap that WebKitGTK offers no API for.

#pragma once

namespace engine::hooks {

// JavaScriptCore suspends threads with SIGUSR1, which Node.js claims for its
// inspector. Must precede every other use of WebKit.
void MoveGarbageCollectorSignal();

// JavaScriptCore keeps array buffers in one reserved range, its cage, and
// aborts on a buffer over other memory. Must precede its first allocation.
void DisableHeapCage();

}  // namespace engine::hooks
