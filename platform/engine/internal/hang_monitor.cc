#include "platform/engine/internal/hang_monitor.h"

#include "platform/base/internal/async.h"
#include "platform/engine/internal/page_impl.h"

namespace engine {
namespace {

// Lets the input arrive first, since handling it may be what hangs.
constexpr std::chrono::milliseconds kPingDelay{250};

constexpr const char* kInputSignals[] = {
    "button-press-event", "button-release-event", "key-press-event",
    "motion-notify-event", "scroll-event"};

}  // namespace

HangMonitor::HangMonitor(Page& page, WebKitWebView* view)
    : page_(page), view_(view) {
  for (const char* signal : kInputSignals) {
    signals_.Connect(view, signal, [this](GdkEvent*) {
      OnInput();
      return false;
    });
  }
}

void HangMonitor::OnInput() {
  if (!is_hung_ && !ping_timer_.IsRunning())
    ping_timer_.Start(kPingDelay, [this] { Ping(); });
}

void HangMonitor::Ping() {
  if (is_hung_ || deadline_.IsRunning() ||
      !page_.impl().load_events().has_document()) {
    return;
  }
  deadline_.Start([this] { OnDeadlineMissed(); });
  // A question that needs the renderer's main thread, but runs no script. The
  // end of the renderer answers it too.
  base::CallAsync(webkit_web_view_can_execute_editing_command, view_,
                  WEBKIT_EDITING_COMMAND_UNDO, nullptr)(
      [on_answer = weak_factory_.Bind(&HangMonitor::OnAnswer)](GAsyncResult*) {
        on_answer();
      });
}

void HangMonitor::OnDeadlineMissed() {
  is_hung_ = true;
  if (page_.delegate()) page_.delegate()->RendererUnresponsive(page_);
}

void HangMonitor::OnAnswer() {
  deadline_.Stop();
  if (std::exchange(is_hung_, false) && page_.delegate())
    page_.delegate()->RendererResponsive(page_);
}

}  // namespace engine
