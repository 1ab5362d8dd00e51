#include "ulvo/browser/ui/notify_icon.h"

#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "platform/desktop/popup_menu.h"
#include "ulvo/browser/browser.h"

namespace ulvo {
namespace {

// Cuts at a character's boundary, never between the halves of a surrogate pair.
std::u16string Truncate(std::u16string text, size_t max_length) {
  if (text.size() <= max_length) return text;
  const bool splits_pair =
      max_length > 0 && (text[max_length - 1] & 0xFC00) == 0xD800;
  text.resize(splits_pair ? max_length - 1 : max_length);
  return text;
}

}  // namespace

std::shared_ptr<TrayIcon> TrayIcon::Create() {
  return std::make_shared<NotifyIcon>();
}

NotifyIcon::NotifyIcon() {
  // The icon appears all the same once a tray starts.
  if (!desktop::StatusIcon::HasTray())
    LOG(WARNING) << "Unable to create status tray icon.";
}

NotifyIcon::~NotifyIcon() = default;

void NotifyIcon::SetImage(const base::Image& image) {
  if (!image.IsEmpty() && image.GetBitmap().IsEmpty())
    LOG(WARNING) << "Error setting status tray icon image";
  status_icon_.SetImage(image);
}

void NotifyIcon::SetToolTip(const std::string& tool_tip) {
  status_icon_.SetToolTip(base::Utf16ToUtf8(
      Truncate(base::Utf8ToUtf16(tool_tip), kMaxToolTipLength)));
}

void NotifyIcon::DisplayBalloon(const base::Image& icon,
                                const std::u16string& title,
                                const std::u16string& contents) {
  balloon_.Show(
      Browser::Get().GetName(),
      base::Utf16ToUtf8(Truncate(title, kMaxBalloonTitleLength)),
      base::Utf16ToUtf8(Truncate(contents, kMaxBalloonContentsLength)), icon);
}

void NotifyIcon::PopUpContextMenu(const base::Point& point,
                                  std::shared_ptr<desktop::MenuModel> menu) {
  if (!menu) return;
  // The chosen item may destroy the icon's owner.
  const auto keep_alive = shared_from_this();
  desktop::RunPopupMenu(
      std::move(menu), nullptr,
      point == base::Point() ? std::nullopt : std::optional(point));
}

void NotifyIcon::OnStatusIconClicked(const desktop::StatusIconClick& click) {
  const auto keep_alive = shared_from_this();
  const base::Rect bounds = status_icon_.GetBounds();
  if (click.button == desktop::StatusIconClick::Button::kLeft) {
    if (click.double_click) {
      NotifyDoubleClicked(bounds, click.modifiers);
    } else {
      NotifyClicked(bounds, click.modifiers);
    }
  } else if (!click.double_click) {
    if (context_menu_) {
      PopUpContextMenu({}, context_menu_);
    } else {
      NotifyRightClicked(bounds, click.modifiers);
    }
  }
}

void NotifyIcon::OnNotificationShown() {
  const auto keep_alive = shared_from_this();
  balloon_open_ = true;
  NotifyBalloonShow();
}

void NotifyIcon::OnNotificationFailed() {
  LOG(WARNING) << "Unable to create status tray balloon.";
}

void NotifyIcon::OnNotificationClicked() {
  if (!balloon_open_) return;
  const auto keep_alive = shared_from_this();
  balloon_open_ = false;
  NotifyBalloonClicked();
}

void NotifyIcon::OnNotificationClosed(CloseReason reason) {
  if (!balloon_open_) return;
  const auto keep_alive = shared_from_this();
  balloon_open_ = false;
  // Replaced or taken down by the application, it closes without an event.
  if (reason == CloseReason::kExpired || reason == CloseReason::kDismissed)
    NotifyBalloonClosed();
}

}  // namespace ulvo
