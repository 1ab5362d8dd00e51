/*
 * Probes the renderer when input reaches the view and passes the outcome to the page's delegate.
 * OnHang and OnAnswer share is_hung_, which pairs a recovery with the hang before it.
 */
#include "platform/engine/internal/hang_monitor.h"

#include "platform/engine/internal/page_impl.h"

namespace engine {
namespace {

constexpr const char* kInputSignals[] = {
    "button-press-event", "button-release-event", "key-press-event",
    "motion-notify-event", "scroll-event"};

}  // namespace

HangMonitor::HangMonitor(Page& page, WebKitWebView* view)
    : page_(page),
      probe_(
          view, [this] { OnHang(); }, [this] { OnAnswer(); }) {
  for (const char* signal : kInputSignals) {
    signals_.Connect(view, signal, [this](GdkEvent*) {
      if (page_.impl().load_events().has_document()) probe_.Check();
      return false;
    });
  }
}

void HangMonitor::OnHang() {
  is_hung_ = true;
  if (page_.delegate()) page_.delegate()->RendererUnresponsive(page_);
}

void HangMonitor::OnAnswer() {
  // Answers without a hang before them go unreported. The flag is cleared before the delegate
  // runs.
  if (std::exchange(is_hung_, false) && page_.delegate())
    page_.delegate()->RendererResponsive(page_);
}

}  // namespace engine
