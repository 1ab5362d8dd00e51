#include "platform/desktop/screen_saver.h"

#include "platform/desktop/internal/xcb_connection.h"

namespace desktop {

bool RestartScreenSaverCountdown() {
  const std::unique_ptr<XcbConnection> x = XcbConnection::Open();
  if (!x) return false;
  if (!x->Ask(xcb_get_screen_saver, xcb_get_screen_saver_reply)) return false;
  xcb_force_screen_saver(x->get(), XCB_SCREEN_SAVER_RESET);
  // Taken before the connection closes.
  x->Ask(xcb_get_input_focus, xcb_get_input_focus_reply);
  return true;
}

}  // namespace desktop
