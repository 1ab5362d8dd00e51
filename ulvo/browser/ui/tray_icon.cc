#include "ulvo/browser/ui/tray_icon.h"

namespace ulvo {

void TrayIcon::NotifyClicked(const base::Rect& bounds, int modifiers) {
  observers_.Notify(&TrayIconObserver::OnClicked, bounds, modifiers);
}

void TrayIcon::NotifyDoubleClicked(const base::Rect& bounds, int modifiers) {
  observers_.Notify(&TrayIconObserver::OnDoubleClicked, bounds, modifiers);
}

void TrayIcon::NotifyRightClicked(const base::Rect& bounds, int modifiers) {
  observers_.Notify(&TrayIconObserver::OnRightClicked, bounds, modifiers);
}

void TrayIcon::NotifyBalloonShow() {
  observers_.Notify(&TrayIconObserver::OnBalloonShow);
}

void TrayIcon::NotifyBalloonClicked() {
  observers_.Notify(&TrayIconObserver::OnBalloonClicked);
}

void TrayIcon::NotifyBalloonClosed() {
  observers_.Notify(&TrayIconObserver::OnBalloonClosed);
}

}  // namespace ulvo
