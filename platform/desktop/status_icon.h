// One icon in the panel's system tray, shown by whichever tray runs now: it
// appears when a tray starts, and again, with its image and tool tip, after a
// panel restart. Its owner holds it, and may destroy it from within a call of
// its delegate. UI thread.

#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/base/image.h"

namespace desktop {

struct StatusIconClick {
  enum class Button { kLeft, kRight };

  Button button = Button::kLeft;
  // The second press of a double click, which comes in place of a plain one.
  bool double_click = false;
  // Of desktop::Modifier.
  int modifiers = 0;
};

class StatusIconDelegate {
 public:
  virtual void OnStatusIconClicked(const StatusIconClick& click) = 0;

 protected:
  virtual ~StatusIconDelegate() = default;
};

class StatusIcon {
 public:
  explicit StatusIcon(StatusIconDelegate& delegate);
  StatusIcon(const StatusIcon&) = delete;
  ~StatusIcon();

  // Whether a tray runs on the display to show icons.
  static bool HasTray();

  // An empty image leaves the place of the icon blank.
  void SetImage(const base::Image& image);
  void SetToolTip(const std::string& text);
  // On the screen; empty while no tray shows the icon.
  base::Rect GetBounds() const;

 private:
  class Impl;

  const std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
