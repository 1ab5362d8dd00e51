#include "platform/engine/clipboard.h"

#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/renderer_process.h"

namespace engine {

using desktop::ClipboardItems;
using desktop::ClipboardType;

namespace {

// WebKit sends a page's copy commands to the main process without waiting. It
// does wait for the size of the window, and answers in order.
void WaitForCopyCommands() {
  if (RenderView* view = RendererProcess::GetView()) {
    view->GetScriptContext().Evaluate("outerWidth", "vantorin:clipboard");
  }
}

}  // namespace

std::vector<std::string> FindClipboardTargets(
    ClipboardType type, const std::vector<std::string>& targets) {
  WaitForCopyCommands();
  return desktop::FindClipboardTargets(type, targets);
}

std::optional<desktop::ClipboardItem> ReadClipboard(
    ClipboardType type, const std::vector<std::string>& targets) {
  WaitForCopyCommands();
  return desktop::ReadClipboard(type, targets);
}

void WriteClipboard(ClipboardType type, ClipboardItems items) {
  WaitForCopyCommands();
  if (RenderView* view = RendererProcess::GetView()) {
    RendererHostMsg_WriteClipboard::Call(
        view->channel(), type == ClipboardType::kSelection, items);
  } else {
    desktop::WriteClipboard(type, std::move(items));
  }
}

bool DispatchClipboardMessage(const ipc::Message& message) {
  return RendererHostMsg_WriteClipboard::Dispatch(
      message, [](bool selection, ClipboardItems items, const auto& reply) {
        desktop::WriteClipboard(
            selection ? ClipboardType::kSelection : ClipboardType::kStandard,
            std::move(items));
        reply(true);
      });
}

}  // namespace engine
