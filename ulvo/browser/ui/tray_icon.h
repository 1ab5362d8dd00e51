// An icon of the application in the panel's tray, with its tool tip, balloons
// and context menu. Its script object holds it, and so does the icon itself
// while it tells its observers of a click or runs its menu, so that a listener
// or a menu item may destroy the script object. The menu's model is shared
// with its script Menu. UI thread only.

#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/base/image.h"
#include "platform/base/observer_list.h"
#include "platform/desktop/menu_model.h"
#include "ulvo/browser/ui/tray_icon_observer.h"

namespace ulvo {

class TrayIcon : public std::enable_shared_from_this<TrayIcon> {
 public:
  static std::shared_ptr<TrayIcon> Create();

  TrayIcon(const TrayIcon&) = delete;
  virtual ~TrayIcon() = default;

  virtual void SetImage(const base::Image& image) = 0;
  virtual void SetPressedImage(const base::Image& image) {}
  virtual void SetToolTip(const std::string& tool_tip) = 0;
  virtual void SetTitle(const std::string& title) {}
  virtual void SetHighlightMode(bool highlight) {}
  virtual void DisplayBalloon(const base::Image& icon,
                              const std::u16string& title,
                              const std::u16string& contents) {}
  // Shows the menu with its top-left corner at a point of the screen, where
  // (0, 0) means the cursor, and returns once it has closed and the chosen
  // item has run. Does nothing without a menu.
  virtual void PopUpContextMenu(const base::Point& point,
                                std::shared_ptr<desktop::MenuModel> menu) {}
  // The menu of a right click, in place of the event.
  virtual void SetContextMenu(std::shared_ptr<desktop::MenuModel> menu) = 0;

  void AddObserver(TrayIconObserver* observer) {
    observers_.AddObserver(observer);
  }
  void RemoveObserver(TrayIconObserver* observer) {
    observers_.RemoveObserver(observer);
  }

 protected:
  TrayIcon() = default;

  // Each tells every observer, in the order they were added.
  void NotifyClicked(const base::Rect& bounds, int modifiers);
  void NotifyDoubleClicked(const base::Rect& bounds, int modifiers);
  void NotifyRightClicked(const base::Rect& bounds, int modifiers);
  void NotifyBalloonShow();
  void NotifyBalloonClicked();
  void NotifyBalloonClosed();

 private:
  base::ObserverList<TrayIconObserver> observers_;
};

}  // namespace ulvo
