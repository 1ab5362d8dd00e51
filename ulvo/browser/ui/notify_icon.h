// The tray icon of this desktop: a status icon in whichever tray runs, with
// balloons as desktop notifications. TrayIcon::Create makes it. UI thread only.

#pragma once

#include <string>

#include "platform/desktop/notification.h"
#include "platform/desktop/status_icon.h"
#include "ulvo/browser/ui/tray_icon.h"

namespace ulvo {

class NotifyIcon : public TrayIcon,
                   public desktop::StatusIconDelegate,
                   public desktop::NotificationDelegate {
 public:
  // In UTF-16 units. Longer texts are cut, at a character's boundary.
  static constexpr size_t kMaxToolTipLength = 127;
  static constexpr size_t kMaxBalloonTitleLength = 63;
  static constexpr size_t kMaxBalloonContentsLength = 255;

  NotifyIcon();
  ~NotifyIcon() override;

  // TrayIcon:
  void SetImage(const base::Image& image) override;
  void SetToolTip(const std::string& tool_tip) override;
  void DisplayBalloon(const base::Image& icon, const std::u16string& title,
                      const std::u16string& contents) override;
  void PopUpContextMenu(const base::Point& point,
                        std::shared_ptr<desktop::MenuModel> menu) override;
  void SetContextMenu(std::shared_ptr<desktop::MenuModel> menu) override {
    context_menu_ = std::move(menu);
  }

 private:
  // desktop::StatusIconDelegate:
  void OnStatusIconClicked(const desktop::StatusIconClick& click) override;

  // desktop::NotificationDelegate:
  void OnNotificationShown() override;
  void OnNotificationFailed() override;
  void OnNotificationClicked() override;
  void OnNotificationClosed(CloseReason reason) override;

  desktop::StatusIcon status_icon_{*this};
  desktop::Notification balloon_{*this};
  // Between its "show" and the click or close that ends it.
  bool balloon_open_ = false;
  std::shared_ptr<desktop::MenuModel> context_menu_;
};

}  // namespace ulvo
