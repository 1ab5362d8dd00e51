#include "ulvo/browser/browser.h"

#include "platform/base/message_loop.h"
#include "platform/base/process.h"
#include "ulvo/browser/native_window.h"
#include "ulvo/browser/ulvo_browser_main_parts.h"
#include "ulvo/common/ulvo_version.h"

namespace ulvo {

Browser& Browser::Get() { return UlvoBrowserMainParts::Get().browser(); }

std::string Browser::GetName() const {
  return name_override_.empty() ? kProductName : name_override_;
}

std::string Browser::GetVersion() const {
  return version_override_.empty() ? kProductVersion : version_override_;
}

void Browser::WillFinishLaunching() {
  observers_.Notify(&BrowserObserver::OnWillFinishLaunching);
}

void Browser::MarkReady() {
  is_ready_ = true;
  observers_.Notify(&BrowserObserver::OnReady);
}

void Browser::Quit() {
  if (is_quitting_) return;
  // Marked only once the listeners agree, so that one of them may quit from
  // within the event; when it has, that quit is the one under way. A quit
  // from within that quit's own event goes on without asking again: a
  // listener that always quits would otherwise ask for ever.
  if (quits_asking_ < 2) {
    ++quits_asking_;
    const bool agreed = AskBeforeQuit();
    --quits_asking_;
    if (!agreed || is_quitting_) return;
  }
  is_quitting_ = true;
  if (WindowList::GetInstance().empty()) return NotifyWillQuitAndShutdown();
  WindowList::CloseAllWindows();
}

void Browser::Exit(int code) {
  if (!UlvoBrowserMainParts::Get().SetExitCode(code)) base::ExitProcess(code);
  is_quitting_ = true;
  if (WindowList::GetInstance().empty()) return Shutdown();
  for (const auto& window : WindowList::GetSnapshot()) {
    if (window) window->CloseContents();
  }
}

void Browser::Shutdown() {
  if (is_shutdown_) return;
  is_shutdown_ = is_quitting_ = true;
  observers_.Notify(&BrowserObserver::OnQuit);

  base::MessageLoop* loop = base::MessageLoop::Current();
  if (!loop) base::ExitProcess(EXIT_SUCCESS);
  loop->QuitWhenIdle();
}

void Browser::OnWindowCloseCancelled(NativeWindow* window) {
  is_quitting_ = is_shutdown_;
}

void Browser::OnWindowAllClosed() {
  if (is_quitting_) return NotifyWillQuitAndShutdown();
  observers_.Notify(&BrowserObserver::OnWindowAllClosed);
}

bool Browser::AskBeforeQuit() {
  bool prevent_default = false;
  observers_.Notify(&BrowserObserver::OnBeforeQuit, &prevent_default);
  return !prevent_default;
}

void Browser::NotifyWillQuitAndShutdown() {
  if (is_shutdown_) return;
  bool prevent_default = false;
  observers_.Notify(&BrowserObserver::OnWillQuit, &prevent_default);
  if (prevent_default) {
    is_quitting_ = is_shutdown_;
  } else {
    Shutdown();
  }
}

}  // namespace ulvo
