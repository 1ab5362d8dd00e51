/*
 * Routes clipboard access for whichever process script runs in. Reads and writes first wait for
 * the page's pending copy commands, so that they see the state these leave. A write then goes
 * through the registered renderer hook, or straight to the desktop if there is none.
 */
#include "platform/engine/clipboard.h"

#include "platform/engine/internal/engine_messages.h"

namespace engine {

using desktop::ClipboardItems;
using desktop::ClipboardType;

namespace {

RendererClipboard* g_renderer = nullptr;

void WaitForCopyCommands() {
  if (g_renderer) g_renderer->WaitForCopyCommands();
}

}  // namespace

void SetRendererClipboard(RendererClipboard* clipboard) {
  g_renderer = clipboard;
}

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
  // With a hook but no page yet, Write answers false and this process writes the items itself.
  if (!g_renderer || !g_renderer->Write(type, items))
    desktop::WriteClipboard(type, std::move(items));
}

bool DispatchClipboardMessage(const ipc::Message& message) {
  return RendererHostMsg_WriteClipboard::Dispatch(
      message, [](bool selection, ClipboardItems items, const auto& reply) {
        desktop::WriteClipboard(
            selection ? ClipboardType::kSelection : ClipboardType::kStandard,
            std::move(items));
        // Follows the desktop write, so the renderer hears nothing before its data is handed over.
        reply(true);
      });
}

}  // namespace engine
