#include "platform/desktop/screen_saver.h"

#include "platform/desktop/internal/dbus.h"
#include "platform/desktop/internal/xcb_connection.h"

namespace desktop {

bool RestartScreenSaverCountdown() {
  const std::unique_ptr<XcbConnection> x = XcbConnection::Open();
  if (!x) return false;
  if (!x->Ask(xcb_get_screen_saver, xcb_get_screen_saver_reply)) return false;
  xcb_force_screen_saver(x->get(), XCB_SCREEN_SAVER_RESET);
  // Taken before the connection closes.
  x->Ask(xcb_get_input_focus, xcb_get_input_focus_reply);
  // A desktop's own screen saver keeps a countdown of its own. Nobody waits
  // for its answer, and a desktop without one leaves the call unanswered.
  if (GDBusConnection* const bus = GetBus(G_BUS_TYPE_SESSION)) {
    g_dbus_connection_call(
        bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
        "org.freedesktop.ScreenSaver", "SimulateUserActivity", nullptr, nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kBusTimeoutMs, nullptr, nullptr,
        nullptr);
  }
  return true;
}

}  // namespace desktop
