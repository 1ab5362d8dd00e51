/*
 * Brings console messages from two sources together: IPC messages of the renderer and, once
 * Capture has run for an off-the-record context, reports of a script added to the page world. Both
 * end in Report, which asks the delegate first and logs what it does not take.
 */
#include "platform/engine/internal/console_events.h"

#include "platform/base/logging.h"
#include "platform/engine/internal/console_calls.js.h"
#include "platform/engine/internal/engine_messages.h"

namespace engine {

ConsoleEvents::ConsoleEvents(Page& page, FrameScripts& scripts)
    : scripts_(scripts) {
  Observe(&page);
}

void ConsoleEvents::Capture() {
  if (!page()->browser_context().IsOffTheRecord()) return;
  scripts_.AddToPageWorld(embedded::kConsoleCallsJs);
  scripts_.OnReport("console", [this](const base::Value& report) {
    // A field that is not found becomes 0 or an empty text, so an incomplete report is still
    // passed on.
    Report({base::Find<int>(report, "level").value_or(0),
            base::Find<std::string>(report, "text").value_or(""),
            base::Find<int>(report, "line").value_or(0),
            base::Find<std::string>(report, "source").value_or("")});
  });
}

void ConsoleEvents::Report(const ConsoleMessage& message) {
  PageDelegate* const delegate = page()->delegate();
  if (delegate && delegate->AddMessageToConsole(*page(), message)) return;
  LOG(INFO) << '"' << message.text << "\", source: " << message.source_id
            << " (" << message.line << ')';
}

void ConsoleEvents::OnMessageReceived(const ipc::Message& message) {
  RendererHostMsg_AddMessageToConsole::Dispatch(
      message, [this](auto... fields) { Report({fields...}); });
}

}  // namespace engine
