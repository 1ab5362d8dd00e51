#include "platform/engine/renderer/internal/console_messages.h"

#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/page_delegate.h"

// WebKit's console messages are deprecated without a replacement.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace engine {
namespace {

ConsoleMessage::Level GetLevel(WebKitConsoleMessage* message) {
  switch (webkit_console_message_get_level(message)) {
    case WEBKIT_CONSOLE_MESSAGE_LEVEL_DEBUG:
      return ConsoleMessage::kDebug;
    case WEBKIT_CONSOLE_MESSAGE_LEVEL_WARNING:
      return ConsoleMessage::kWarning;
    case WEBKIT_CONSOLE_MESSAGE_LEVEL_ERROR:
      return ConsoleMessage::kError;
    default:
      return ConsoleMessage::kLog;
  }
}

}  // namespace

void ForwardConsoleMessages(RenderView::Impl& view, ipc::Channel& channel) {
  view.signals().Connect(
      view.page(), "console-message-sent",
      [&channel](WebKitConsoleMessage* message) {
        const char* text = webkit_console_message_get_text(message);
        const char* source = webkit_console_message_get_source_id(message);
        channel.Send(RendererHostMsg_AddMessageToConsole::Create(
            GetLevel(message), text ? text : "",
            webkit_console_message_get_line(message), source ? source : ""));
      });
}

}  // namespace engine

G_GNUC_END_IGNORE_DEPRECATIONS
