// Runs what may touch windows of other programs, which they may destroy at any
// moment. X answers a request on a window that is gone with an error, and GDK
// ends the process for any error that no one expected; these are ignored.

#pragma once

#include <gdk/gdkx.h>

#include <utility>

namespace desktop {

template <typename Function>
auto IgnoringWindowErrors(Function&& function) {
  GdkDisplay* const display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display))
    return std::forward<Function>(function)();
  gdk_x11_display_error_trap_push(display);
  struct Pop {
    GdkDisplay* display;
    ~Pop() { gdk_x11_display_error_trap_pop_ignored(display); }
  } pop{display};
  return std::forward<Function>(function)();
}

}  // namespace desktop
