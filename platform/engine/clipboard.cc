#include "platform/engine/clipboard.h"

#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/renderer_process.h"

namespace engine {

using desktop::ClipboardItems;
using desktop::ClipboardType;

void WriteClipboard(ClipboardType type, ClipboardItems items) {
  if (ipc::Channel* channel = RendererProcess::GetChannel()) {
    RendererHostMsg_WriteClipboard::Call(
        *channel, type == ClipboardType::kSelection, items);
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
