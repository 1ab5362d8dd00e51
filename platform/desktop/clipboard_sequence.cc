/*
 * Counts ownership changes of both selections on a detached thread, which has an X connection to
 * itself. The first caller sets up the watch inside call_once, and callers that arrive meanwhile
 * wait there until it is done; after that a query is one atomic load.
 */
#include "platform/desktop/clipboard_sequence.h"

#include <xcb/xfixes.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/desktop/internal/xcb_connection.h"

namespace desktop {
namespace {

// Written by the watching thread and read by callers. It is never freed, as that thread may run
// until the process ends.
struct Counters {
  std::atomic<uint64_t> standard{0};
  std::atomic<uint64_t> selection{0};
};

// Starts watching on first use, and has done so by the time it returns: a
// change that happens afterwards is counted.
Counters* Watch() {
  static Counters* counters = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    std::unique_ptr<XcbConnection> x = XcbConnection::Open();
    // call_once counts this as done, so there is no second attempt: the counters stay null and
    // each later query gives 0.
    if (!x) return;
    const xcb_query_extension_reply_t* const fixes =
        xcb_get_extension_data(x->get(), &xcb_xfixes_id);
    if (!fixes || !fixes->present) return;
    x->Ask(xcb_xfixes_query_version, xcb_xfixes_query_version_reply, 5, 0);
    const xcb_atom_t clipboard = x->GetAtom("CLIPBOARD");
    constexpr uint32_t kChanges =
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE;
    for (const xcb_atom_t selection :
         {clipboard, xcb_atom_t(XCB_ATOM_PRIMARY)}) {
      xcb_xfixes_select_selection_input(x->get(), x->window(), selection,
                                        kChanges);
    }
    // Once this returns, the server has taken the requests.
    x->Ask(xcb_get_input_focus, xcb_get_input_focus_reply);
    counters = new Counters;
    // The server assigns an extension's event numbers at run time, so the type is a base plus an
    // offset.
    const uint8_t notify = fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    // The thread takes the connection with it. A null event means that the connection is lost; the
    // loop then ends and the counts stand still.
    std::thread([x = std::move(x), notify, clipboard] {
      while (const XcbPtr<xcb_generic_event_t> event{
          xcb_wait_for_event(x->get())}) {
        const auto* change =
            EventAs<xcb_xfixes_selection_notify_event_t>(*event, notify);
        if (!change) continue;
        ++(change->selection == clipboard ? counters->standard
                                          : counters->selection);
      }
    }).detach();
  });
  return counters;
}

}  // namespace

uint64_t GetClipboardSequenceNumber(ClipboardType type) {
  const Counters* const counters = Watch();
  if (!counters) return 0;
  return type == ClipboardType::kSelection ? counters->selection.load()
                                           : counters->standard.load();
}

}  // namespace desktop
