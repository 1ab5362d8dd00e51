#pragma once

#include "platform/engine/script_context.h"
#include "platform/ipc/channel.h"

namespace engine {

// WebKit's request for a file chooser leaves out the extensions that the input
// accepts, and whether it wants a folder. This makes a new document send both
// ahead of each request.
void WatchFileInputs(const ScriptContext& context, ipc::Channel& channel);

}  // namespace engine
