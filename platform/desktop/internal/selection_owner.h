// Holds what this process has put on the X selections, and hands it to whoever
// asks. It does so on a thread of its own, so that other programs can paste
// while script keeps the main thread busy, or waits for one of them.

#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/desktop/clipboard.h"
#include "platform/desktop/internal/xcb_connection.h"

namespace desktop {

class SelectionOwner {
 public:
  // Lives until the process ends. Null if there is no display.
  static SelectionOwner* Get();

  // When this returns, every client of the server sees the change.
  void Replace(std::string_view selection, ClipboardItems items);

 private:
  using Data = std::shared_ptr<const std::string>;
  using Offer = std::map<xcb_atom_t, Data>;
  // A window and its property.
  using Destination = std::pair<xcb_window_t, xcb_atom_t>;

  // Large data goes in pieces, each when the last one has been taken.
  struct Transfer {
    xcb_atom_t target;
    Data data;
    size_t sent = 0;
  };

  explicit SelectionOwner(std::unique_ptr<XcbConnection> x);

  void Serve();
  void OnRequest(const xcb_selection_request_event_t& request);
  bool Deliver(const Offer& offer, xcb_atom_t target, Destination to);
  void OnPieceTaken(Destination to);
  void OnSelectionLost(xcb_atom_t selection);

  const std::unique_ptr<XcbConnection> x_;
  const xcb_atom_t targets_atom_ = x_->GetAtom("TARGETS");
  const xcb_atom_t incremental_atom_ = x_->GetAtom("INCR");

  std::mutex mutex_;
  std::map<xcb_atom_t, Offer> offers_;
  std::map<Destination, Transfer> transfers_;
};

}  // namespace desktop
