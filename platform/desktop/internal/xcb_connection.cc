/*
 * Opens a private XCB connection with an input-only window that is never mapped, and waits on it
 * for replies or events. Nothing here runs a main loop: events are seen only while WaitForEvent is
 * called.
 */
#include "platform/desktop/internal/xcb_connection.h"

#include <poll.h>

namespace desktop {

std::unique_ptr<XcbConnection> XcbConnection::Open() {
  auto x = std::make_unique<XcbConnection>();
  x->connection_.reset(xcb_connect(nullptr, nullptr));
  // xcb_connect never returns null; a failure shows only in this check.
  if (xcb_connection_has_error(x->get())) return nullptr;
  x->window_ = xcb_generate_id(x->get());
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(x->get(), XCB_COPY_FROM_PARENT, x->window_, x->root(), 0, 0,
                    1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    XCB_CW_EVENT_MASK, &events);
  return x;
}

xcb_atom_t XcbConnection::GetAtom(std::string_view name) const {
  if (name.size() > UINT16_MAX) return XCB_NONE;
  const auto reply = Ask(xcb_intern_atom, xcb_intern_atom_reply, false,
                         name.size(), name.data());
  return reply ? reply->atom : XCB_NONE;
}

void XcbConnection::Sync() const {
  // The server handles a connection's requests in order, so a reply to this one means that the
  // earlier ones are done.
  Ask(xcb_get_input_focus, xcb_get_input_focus_reply);
}

XcbPtr<xcb_generic_event_t> XcbConnection::WaitForEvent(
    Deadline deadline) const {
  // Requests still in the buffer would never get the answer that is waited for.
  xcb_flush(get());
  while (!xcb_connection_has_error(get())) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - Deadline::clock::now());
    if (left.count() <= 0) break;
    XcbPtr<xcb_generic_event_t> event(xcb_poll_for_event(get()));
    if (event) return event;
    pollfd socket{.fd = xcb_get_file_descriptor(get()), .events = POLLIN};
    poll(&socket, 1, left.count());
  }
  return nullptr;
}

}  // namespace desktop
