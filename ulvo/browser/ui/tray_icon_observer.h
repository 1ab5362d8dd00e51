// What a tray icon reports to those who watch it. Bounds are the icon's place
// on the screen, and modifiers are desktop::Modifier flags. UI thread.

#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"

namespace ulvo {

class TrayIconObserver {
 public:
  virtual void OnClicked(const base::Rect& bounds, int modifiers) {}
  virtual void OnDoubleClicked(const base::Rect& bounds, int modifiers) {}
  virtual void OnBalloonShow() {}
  virtual void OnBalloonClicked() {}
  virtual void OnBalloonClosed() {}
  virtual void OnRightClicked(const base::Rect& bounds, int modifiers) {}
  // No tray of this desktop reports drops or drags.
  virtual void OnDrop() {}
  virtual void OnDropFiles(const std::vector<std::string>& paths) {}
  virtual void OnDragEntered() {}
  virtual void OnDragExited() {}
  virtual void OnDragEnded() {}

 protected:
  virtual ~TrayIconObserver() = default;
};

}  // namespace ulvo
