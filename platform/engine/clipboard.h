// The desktop's clipboard as script in any process should see it. Data on an X
// selection ends with the process that holds it, so a renderer hands its data
// to the main process; and it keeps in step with its page's own copy commands.

#pragma once

#include "platform/desktop/clipboard.h"

namespace ipc {
struct Message;
}

namespace engine {

// As their namesakes in desktop/clipboard.h.
std::vector<std::string> FindClipboardTargets(
    desktop::ClipboardType type, const std::vector<std::string>& targets);
std::optional<desktop::ClipboardItem> ReadClipboard(
    desktop::ClipboardType type, const std::vector<std::string>& targets);
void WriteClipboard(desktop::ClipboardType type, desktop::ClipboardItems items);

// The main process's end. Answers whether `message` was a renderer's write.
bool DispatchClipboardMessage(const ipc::Message& message);

}  // namespace engine
