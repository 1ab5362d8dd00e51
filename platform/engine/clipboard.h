// The desktop's clipboard as script in any process should see it. Data on an X
// selection ends with the process that holds it, so a renderer hands its data
// to the main process; and it keeps in step with its page's own copy commands.
//
// The one that script sees (engine::); platform/desktop/clipboard.h reads and
// writes the X selections themselves.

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

// A renderer's way to its page and to the main process. The renderer role sets
// one; without it, as in the main process and the script runtime, the process
// uses the desktop's clipboard itself.
class RendererClipboard {
 public:
  virtual ~RendererClipboard() = default;
  // Waits until WebKit has passed the page's copy commands on. Answers false
  // if there is no page yet.
  virtual bool WaitForCopyCommands() = 0;
  // Hands `items` to the main process. Answers false if there is no page yet.
  virtual bool Write(desktop::ClipboardType type,
                     desktop::ClipboardItems& items) = 0;
};
void SetRendererClipboard(RendererClipboard* clipboard);

}  // namespace engine
