// A connection to the X server apart from GTK's, with one unseen window. It
// works on any thread, and the errors that peers cause on it harm nobody.

#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/glib_ptr.h"

namespace desktop {

template <typename T>
using XcbPtr = base::CPtr<T, std::free>;

// Null unless the event is of that type, whoever sent it.
template <typename Event>
const Event* EventAs(const xcb_generic_event_t& event, uint8_t type) {
  constexpr uint8_t kSentByClient = 0x80;
  if ((event.response_type & ~kSentByClient) != type) return nullptr;
  return reinterpret_cast<const Event*>(&event);
}

class XcbConnection {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  // Null if there is no display.
  static std::unique_ptr<XcbConnection> Open();

  xcb_connection_t* get() const { return connection_.get(); }
  // It reports changes to its properties.
  xcb_window_t window() const { return window_; }

  xcb_window_t root() const {
    return xcb_setup_roots_iterator(xcb_get_setup(get())).data->root;
  }

  // Sends a request and waits for its reply, which is null after an error.
  template <typename Request, typename Reply, typename Cookie, typename... Args>
  XcbPtr<Reply> Ask(Request request,
                    Reply* (*reply)(xcb_connection_t*, Cookie,
                                    xcb_generic_error_t**),
                    Args... args) const {
    return XcbPtr<Reply>(reply(get(), request(get(), args...), nullptr));
  }

  xcb_atom_t GetAtom(std::string_view name) const;

  // The items of a short property; none if it is absent or not made of T.
  template <typename T>
  std::vector<T> GetProperty(xcb_window_t window, std::string_view name) const {
    constexpr uint32_t kMaxWords = 16 << 10;
    const auto reply = Ask(xcb_get_property, xcb_get_property_reply, false,
                           window, GetAtom(name), XCB_ATOM_ANY, 0, kMaxWords);
    if (!reply || reply->format != 8 * sizeof(T)) return {};
    const T* items = static_cast<T*>(xcb_get_property_value(reply.get()));
    return {items, items + reply->value_len};
  }

  // Waits until the server has handled every request so far.
  void Sync() const;

  // Null at the deadline, or once the connection is lost.
  XcbPtr<xcb_generic_event_t> WaitForEvent(Deadline deadline) const;

 private:
  base::CPtr<xcb_connection_t, xcb_disconnect> connection_;
  xcb_window_t window_ = XCB_NONE;
};

}  // namespace desktop
