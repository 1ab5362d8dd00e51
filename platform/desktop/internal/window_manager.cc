/*
 * Asks the X server itself about top-level windows, and sends requests to the window manager by
 * way of the root window. Sync resizes a hidden probe window and waits until the new width is
 * reported; PredictFrame relies on that to know that its request has been handled before it reads
 * the frame. Sizes and frames come from X in device pixels and are divided by the window's scale
 * factor.
 */
#include "platform/desktop/internal/window_manager.h"

#include <gdk/gdkx.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/base/glib_ptr.h"

namespace desktop::window_manager {
namespace {

// Belongs to the mechanism: a round trip through the window manager that takes
// longer means that none answers.
constexpr std::chrono::seconds kSyncTimeout(2);

::Display* GetDisplay() { return gdk_x11_get_default_xdisplay(); }

Atom GetAtom(const char* name) { return gdk_x11_get_xatom_by_name(name); }

// The items of a 32-bit property; none if it is not set.
std::vector<unsigned long> GetProperty(GdkWindow* window, const char* name) {
  constexpr long kMaxItems = 64;
  Atom type;
  int format = 0;
  unsigned long count = 0, remaining;
  base::CPtr<unsigned char, XFree> data;
  XGetWindowProperty(GetDisplay(), GDK_WINDOW_XID(window), GetAtom(name), 0,
                     kMaxItems, False, AnyPropertyType, &type, &format, &count,
                     &remaining, base::OutPtr(data));
  // An absent property gives format 0, and a failed request leaves the 0 from above.
  if (format != 32) return {};
  // Xlib hands out 32-bit items as longs, which take 8 bytes each on 64-bit Linux, so they can't
  // be read as 32-bit integers.
  const auto* items = reinterpret_cast<const unsigned long*>(data.get());
  return {items, items + count};
}

void SendRequest(GdkWindow* window, const char* name, long third_item = 0) {
  XEvent request = {.xclient = {.type = ClientMessage,
                                .window = GDK_WINDOW_XID(window),
                                .message_type = GetAtom(name),
                                .format = 32,
                                .data = {.l = {0, 0, third_item}}}};
  XSendEvent(GetDisplay(), GDK_ROOT_WINDOW(), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
}

base::Size GetSize(XID window) {
  XID root;
  int x, y;
  unsigned width = 0, height = 0, border, depth;
  XGetGeometry(GetDisplay(), window, &root, &x, &y, &width, &height, &border,
               &depth);
  return {static_cast<int>(width), static_cast<int>(height)};
}

// A window that is never shown. Requests to resize it are redirected to the
// window manager, which grants them after whatever it was asked before.
class Probe {
 public:
  Probe() { XSelectInput(GetDisplay(), window_, StructureNotifyMask); }

  bool RoundTrip() {
    // After a timeout, width_ is still the width asked for last. Until the window has it, the
    // window manager is still behind, and the call fails at once instead of waiting another two
    // seconds.
    if (!answered_ && GetSize(window_).width != width_) return false;
    // Runs from 1 to 1000 and starts over: 1 gives 2, and 1000 gives 1. Each request thus differs
    // from the one before, and so does its answer.
    width_ = width_ % 1000 + 1;
    XResizeWindow(GetDisplay(), window_, width_, 1);
    return answered_ = WaitForAnswer();
  }

 private:
  bool WaitForAnswer() const {
    using std::chrono::steady_clock;
    const auto deadline = steady_clock::now() + kSyncTimeout;
    for (auto now = steady_clock::now(); now < deadline;
         now = steady_clock::now()) {
      XEvent event;
      // Takes only the probe's own ConfigureNotify events and leaves the others queued for GDK.
      // When there is none, the check also flushes the resize request to the server.
      while (XCheckTypedWindowEvent(GetDisplay(), window_, ConfigureNotify,
                                    &event)) {
        if (event.xconfigure.width == width_) return true;
      }
      pollfd connection = {ConnectionNumber(GetDisplay()), POLLIN};
      // Other traffic on the connection ends the wait too, so the loop looks again with the time
      // that is left. Rounding up keeps a rest of 0.4 ms from becoming a timeout of 0.
      poll(&connection, 1,
           ceil<std::chrono::milliseconds>(deadline - now).count());
    }
    return false;
  }

  int width_ = 1;
  bool answered_ = true;
  // Must stay below width_, which its initialiser reads.
  const XID window_ = XCreateSimpleWindow(GetDisplay(), GDK_ROOT_WINDOW(), 0, 0,
                                          width_, 1, 0, 0, 0);
};

}  // namespace

bool Sync() {
  static Probe probe;
  return probe.RoundTrip();
}

FrameExtents GetFrame(GdkWindow* window) {
  const auto sides = GetProperty(window, "_NET_FRAME_EXTENTS");
  if (sides.size() != 4) return {};
  const auto side = [&](int index) {
    // A top side of 74 pixels at scale 2 gives 37.
    return static_cast<int>(sides[index]) / gdk_window_get_scale_factor(window);
  };
  return {.left = side(0), .right = side(1), .top = side(2), .bottom = side(3)};
}

FrameExtents PredictFrame(GdkWindow* window) {
  SendRequest(window, "_NET_REQUEST_FRAME_EXTENTS");
  Sync();
  return GetFrame(window);
}

base::Rect GetClientBounds(GdkWindow* window) {
  base::Point origin;
  gdk_window_get_origin(window, &origin.x, &origin.y);
  // GDK has already scaled the origin, but this size is in pixels: 1600 by 1200 at scale 2 becomes
  // 800 by 600.
  const base::Size pixels = GetSize(GDK_WINDOW_XID(window));
  const int scale = gdk_window_get_scale_factor(window);
  return {origin.x, origin.y, pixels.width / scale, pixels.height / scale};
}

std::optional<WindowState> GetState(GdkWindow* window) {
  const auto managed = GetProperty(window, "WM_STATE");
  // A minimised window is in IconicState, so it still counts as managed.
  if (managed.empty() || managed[0] == WithdrawnState) return std::nullopt;
  const auto atoms = GetProperty(window, "_NET_WM_STATE");
  const auto has = [&](const char* name) {
    return std::ranges::count(atoms, GetAtom(name)) > 0;
  };
  // A window that is maximised in one direction only is not reported as maximised.
  return WindowState{
      .maximized = has("_NET_WM_STATE_MAXIMIZED_VERT") &&
                   has("_NET_WM_STATE_MAXIMIZED_HORZ"),
      // A window that is rolled up into its title bar is hidden as well.
      .minimized = has("_NET_WM_STATE_HIDDEN") && !has("_NET_WM_STATE_SHADED"),
      .full_screen = has("_NET_WM_STATE_FULLSCREEN"),
      .always_on_top = has("_NET_WM_STATE_ABOVE")};
}

bool HasInputFocus(GdkWindow* window) {
  XID focus;
  int revert_to;
  XGetInputFocus(GetDisplay(), &focus, &revert_to);
  // GDK passes the focus on to a child of its own, which it finds as `window`.
  return gdk_x11_window_lookup_for_display(gdk_window_get_display(window),
                                           focus) == window;
}

void Activate(GdkWindow* window) {
  // With an older time stamp the request would count as stealing the focus.
  const guint32 now = gdk_x11_get_server_time(window);
  // Getting the server's time needs a window that has property change events selected, or the call
  // above would hang.
  gdk_x11_window_set_user_time(window, now);
  gdk_window_focus(window, now);
}

void CancelDrag(GdkWindow* window) {
  constexpr long kCancel = 11;
  SendRequest(window, "_NET_WM_MOVERESIZE", kCancel);
}

void SetHint(GdkWindow* window, const char* name, std::optional<long> value) {
  const GdkAtom property = gdk_atom_intern(name, false);
  // Only an empty value removes the property; 0 is stored like any other number. Format 32 takes
  // its data as longs, hence the type of the value.
  if (!value) return gdk_property_delete(window, property);
  gdk_property_change(window, property, gdk_atom_intern("CARDINAL", false), 32,
                      GDK_PROP_MODE_REPLACE,
                      reinterpret_cast<const guchar*>(&*value), 1);
}

}  // namespace desktop::window_manager
