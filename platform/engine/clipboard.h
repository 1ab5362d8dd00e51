// Writing to the clipboard from any process. Data on an X selection ends with
// the process that holds it, so a renderer hands its data to the main process.

#pragma once

#include "platform/desktop/clipboard.h"

namespace ipc {
struct Message;
}

namespace engine {

// Returns once the clipboard has changed.
void WriteClipboard(desktop::ClipboardType type, desktop::ClipboardItems items);

// The main process's end. Answers whether `message` was a renderer's write.
bool DispatchClipboardMessage(const ipc::Message& message);

}  // namespace engine
