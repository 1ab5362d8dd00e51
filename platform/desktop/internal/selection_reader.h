// Fetches the data of an X selection from its owner. Unlike GTK it waits
// without running the thread's other work, and it gives up on an owner that is
// slow.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/internal/xcb_connection.h"

namespace desktop {

class SelectionReader {
 public:
  // The time allowed for all reads starts now.
  SelectionReader(const XcbConnection& x, std::string_view selection);

  // Those of `targets` that the owner offers, in their order.
  std::vector<std::string> FindOffered(const std::vector<std::string>& targets);
  std::optional<std::string> Read(std::string_view target);

 private:
  struct Property {
    xcb_atom_t type;
    std::string bytes;
  };

  bool Request(xcb_atom_t target);
  std::optional<Property> TakeProperty();
  std::optional<std::string> ReadPieces();

  const XcbConnection& x_;
  const xcb_atom_t selection_;
  const xcb_atom_t property_ = x_.GetAtom("VANTORIN_SELECTION");
  const XcbConnection::Deadline deadline_;
};

}  // namespace desktop
