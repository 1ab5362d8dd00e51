// The displays of the desktop, kept up to date. UI thread only.

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/fd_watcher.h"
#include "platform/base/geometry.h"

namespace desktop {

class XcbConnection;

struct Display {
  int64_t id = 0;
  base::Rect bounds;
  // Without the panels.
  base::Rect work_area;
  float scale_factor = 1;
  // Clockwise: 0, 90, 180 or 270.
  int rotation_degrees = 0;
  bool has_touch_support = false;
};

class Screen {
 public:
  // `on_changed` runs when the displays may have changed. Null if there is no
  // display to ask.
  static std::unique_ptr<Screen> Create(base::Closure on_changed);

  Screen(std::unique_ptr<XcbConnection> x,
         std::unique_ptr<XcbConnection> events, base::Closure on_changed);
  ~Screen();

  // The primary display first.
  std::vector<Display> GetAllDisplays() const;
  base::Point GetCursorScreenPoint() const;

 private:
  std::optional<base::Rect> GetWorkArea() const;
  void OnEvents();

  const std::unique_ptr<XcbConnection> x_;
  // Apart from the one that asks: waiting for an answer would read events off
  // the socket, where the watcher no longer sees them.
  const std::unique_ptr<XcbConnection> events_;
  const base::Closure on_changed_;
  std::optional<base::FdWatcher> watcher_;
};

}  // namespace desktop
