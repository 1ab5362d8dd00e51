/*
 * Works on X11 windows from outside the widgets: names the class of this process's windows,
 * focuses its topmost one, and finds out whether a given process has a window showing. The last
 * walks the window tree from the root and reads properties that windows carry. Each entry point
 * first makes sure of the toolkit and does without if it cannot start.
 */
#include "platform/desktop/process_windows.h"

#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <span>

#include "platform/base/glib_ptr.h"
#include "platform/desktop/internal/x_errors.h"
#include "platform/desktop/toolkit.h"

namespace desktop {
namespace {

std::optional<long> GetNumber(Display* display, Window window,
                              const char* property) {
  Atom type;
  int format;
  unsigned long count, remaining;
  base::CPtr<unsigned char, XFree> data;
  const int status = XGetWindowProperty(
      display, window, gdk_x11_get_xatom_by_name(property), 0, 1, False,
      AnyPropertyType, &type, &format, &count, &remaining, base::OutPtr(data));
  if (status != Success || format != 32 || count == 0) return std::nullopt;
  // Xlib hands out 32-bit items as longs, even where a long has 64 bits.
  return *reinterpret_cast<long*>(data.get());
}

// A minimized window counts as shown: it is not viewable, but its WM_STATE says iconic. A missing
// property compares unequal.
bool IsShown(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  return attributes.map_state == IsViewable ||
         GetNumber(display, window, "WM_STATE") == IconicState;
}

// The whole tree, because there may be no window manager to list the windows.
bool TreeShowsWindowOf(Display* display, Window window, pid_t pid) {
  // The first window with this pid on a branch decides for it; its children are not visited.
  if (GetNumber(display, window, "_NET_WM_PID") == pid)
    return IsShown(display, window);
  Window root, parent;
  base::CPtr<Window, XFree> children;
  // If the query fails, the zero count makes the span empty and the answer false.
  unsigned count = 0;
  XQueryTree(display, window, &root, &parent, base::OutPtr(children), &count);
  return std::ranges::any_of(
      std::span(children.get(), count),
      [&](Window child) { return TreeShowsWindowOf(display, child, pid); });
}

void FreeObjectList(GList* list) { g_list_free_full(list, g_object_unref); }

}  // namespace

void SetWindowClass(const std::string& name) {
  if (!InitializeToolkit()) return;
  // This serves windows created later; those that exist get the hint one by one below.
  gdk_set_program_class(name.c_str());
  XClassHint hint = {const_cast<char*>(g_get_prgname()),
                     const_cast<char*>(name.c_str())};
  // This list does not own its windows, unlike the stack in FocusTopmostWindow, whose windows are
  // each released.
  const base::CPtr<GList, g_list_free> windows(
      gdk_screen_get_toplevel_windows(gdk_screen_get_default()));
  for (GList* item = windows.get(); item; item = item->next) {
    GdkWindow* const window = GDK_WINDOW(item->data);
    if (gdk_window_get_window_type(window) != GDK_WINDOW_TOPLEVEL) continue;
    XSetClassHint(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &hint);
  }
}

void FocusTopmostWindow() {
  if (!InitializeToolkit()) return;
  const base::CPtr<GList, FreeObjectList> stack(
      gdk_screen_get_window_stack(gdk_screen_get_default()));
  // The stack runs from bottom to top, hence the walk from its end. An unavailable stack is null,
  // and nothing is focused.
  for (GList* item = g_list_last(stack.get()); item; item = item->prev) {
    auto* const window = static_cast<GdkWindow*>(item->data);
    // Other programs' windows are of the foreign type, so this leaves the process's own.
    if (!window || gdk_window_get_window_type(window) != GDK_WINDOW_TOPLEVEL)
      continue;
    return gdk_window_focus(window, gdk_x11_get_server_time(window));
  }
}

// Empty means that it could not be found out, as distinct from false.
std::optional<bool> ProcessShowsWindow(pid_t pid) {
  if (!InitializeToolkit()) return std::nullopt;
  GdkDisplay* const display = gdk_display_get_default();
  // Any window may vanish during the walk.
  return IgnoringWindowErrors([display, pid] {
    return TreeShowsWindowOf(GDK_DISPLAY_XDISPLAY(display),
                             gdk_x11_get_default_root_xwindow(), pid);
  });
}

}  // namespace desktop
