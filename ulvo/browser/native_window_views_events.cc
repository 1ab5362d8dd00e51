// How NativeWindowViews hears of its widget. Whatever has a window message goes
// to the observers as that first, and then as an event.

#include "ulvo/browser/native_window_views.h"
#include "ulvo/browser/ui/app_commands.h"
#include "ulvo/browser/ui/frameless_view.h"

namespace ulvo {

using Message = desktop::WindowMessage;

desktop::HitCode NativeWindowViews::HitTest(const base::Point& point) {
  if (has_frame()) return desktop::HitCode::kClient;
  return FramelessView(*this).HitTest(point);
}

void NativeWindowViews::OnCaptionDoubleClicked() {
  if (IsMaximized()) return Unmaximize();
  if (IsResizable()) Maximize();
}

bool NativeWindowViews::NotifyWindowMessage(const Message& message) {
  return Notify(&NativeWindowObserver::OnWindowMessage, message);
}

void NativeWindowViews::PreviewMessage(const Message& message) {
  if (!NotifyWindowMessage(message)) return;
  if (message.number == Message::kCommand &&
      Message::High(message.w_param) == TaskbarHost::kButtonClicked) {
    taskbar_host_.HandleButtonClick(Message::Low(message.w_param));
  } else if (message.number == Message::kAppCommand) {
    Notify(&NativeWindowObserver::OnExecuteAppCommand,
           AppCommandName(Message::High(message.l_param)));
  }
}

void NativeWindowViews::OnCloseRequested() {
  if (NotifyWindowMessage({Message::kClose})) HandleCloseRequest();
}

void NativeWindowViews::OnActivationChanged(bool active) {
  if (!NotifyWindowMessage({Message::kActivate, active})) return;
  if (!Notify(active ? &NativeWindowObserver::OnWindowFocus
                     : &NativeWindowObserver::OnWindowBlur)) {
    return;
  }
  if (!active && menu_bar_autohide_) SetMenuBarVisibility(false);
  // The developer tools or a guest keep the focus if they had it.
  if (active && !widget_.HasFocusedView()) FocusOnWebView();
}

void NativeWindowViews::OnPlacementChanged() {
  // Noted first, since an observer may change the window again.
  const base::Rect now = IsMinimized() ? widget_bounds_ : GetBounds();
  const base::Rect before = std::exchange(widget_bounds_, now);
  const ShowState last_state =
      std::exchange(last_window_state_, GetShowState());
  const ShowState state = last_window_state_;
  const bool resized = now.size() != before.size();

  if (now.origin() != before.origin() && !NotifyWindowMove()) return;
  if ((resized || state != last_state) && !NotifySizeMessage()) return;
  if (!HandleShowStateChange(last_state, state)) return;
  if (resized) Notify(&NativeWindowObserver::OnWindowResize);
}

bool NativeWindowViews::NotifyWindowMove() {
  const base::Point client = placement().client_bounds().origin();
  return NotifyWindowMessage(
             {Message::kMove, 0, Message::Pack(client.x, client.y)}) &&
         Notify(&NativeWindowObserver::OnWindowMove);
}

bool NativeWindowViews::NotifySizeMessage() {
  constexpr uint32_t kRestored = 0, kMinimized = 1, kMaximized = 2;
  if (IsMinimized()) return NotifyWindowMessage({Message::kSize, kMinimized});
  const base::Size client = placement().client_bounds().size();
  return NotifyWindowMessage({Message::kSize,
                              IsMaximized() ? kMaximized : kRestored,
                              Message::Pack(client.width, client.height)});
}

NativeWindowViews::ShowState NativeWindowViews::GetShowState() const {
  if (IsMinimized()) return ShowState::kMinimized;
  if (IsFullScreen()) return ShowState::kFullScreen;
  return IsMaximized() ? ShowState::kMaximized : ShowState::kNormal;
}

bool NativeWindowViews::HandleShowStateChange(ShowState before, ShowState now) {
  using Observer = NativeWindowObserver;
  using enum ShowState;
  if (now == before) return true;
  if (now == kMinimized) return Notify(&Observer::OnWindowMinimize);
  if (now == kFullScreen) return Notify(&Observer::OnWindowEnterFullScreen);
  if (before == kFullScreen && !Notify(&Observer::OnWindowLeaveFullScreen)) {
    return false;
  }
  if (now == kMaximized) return Notify(&Observer::OnWindowMaximize);
  if (before == kMaximized) return Notify(&Observer::OnWindowUnmaximize);
  return before != kMinimized || Notify(&Observer::OnWindowRestore);
}

}  // namespace ulvo
