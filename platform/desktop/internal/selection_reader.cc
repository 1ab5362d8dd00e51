#include "platform/desktop/internal/selection_reader.h"

#include <algorithm>

namespace desktop {
namespace {

// Belong to the mechanism: they bound a wait for the selection's owner, and
// the memory that an X client can make us hold.
constexpr std::chrono::seconds kTimeAllowed(5);
constexpr size_t kMaxSize = 500 << 20;

}  // namespace

SelectionReader::SelectionReader(const XcbConnection& x,
                                 std::string_view selection)
    : x_(x),
      selection_(x.GetAtom(selection)),
      deadline_(std::chrono::steady_clock::now() + kTimeAllowed) {}

std::vector<std::string> SelectionReader::FindOffered(
    const std::vector<std::string>& targets) {
  const std::string bytes = Read("TARGETS").value_or("");
  std::vector<xcb_atom_t> atoms(bytes.size() / sizeof(xcb_atom_t));
  bytes.copy(reinterpret_cast<char*>(atoms.data()),
             atoms.size() * sizeof(xcb_atom_t));
  std::vector<std::string> offered;
  for (const std::string& target : targets) {
    if (std::ranges::count(atoms, x_.GetAtom(target)))
      offered.push_back(target);
  }
  return offered;
}

std::optional<std::string> SelectionReader::Read(std::string_view target) {
  if (!Request(x_.GetAtom(target))) return std::nullopt;
  std::optional<Property> property = TakeProperty();
  if (!property) return std::nullopt;
  if (property->type == x_.GetAtom("INCR")) return ReadPieces();
  return std::move(property->bytes);
}

bool SelectionReader::Request(xcb_atom_t target) {
  xcb_convert_selection(x_.get(), x_.window(), selection_, target, property_,
                        XCB_CURRENT_TIME);
  while (const auto event = x_.WaitForEvent(deadline_)) {
    const auto* answer =
        EventAs<xcb_selection_notify_event_t>(*event, XCB_SELECTION_NOTIFY);
    if (answer && answer->selection == selection_ && answer->target == target) {
      return answer->property != XCB_NONE;
    }
  }
  return false;
}

std::optional<SelectionReader::Property> SelectionReader::TakeProperty() {
  const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x_.get(),
      xcb_get_property(x_.get(), /*delete=*/true, x_.window(), property_,
                       XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxSize / 4),
      nullptr));
  if (!reply || reply->bytes_after > 0) return std::nullopt;
  const auto* bytes = static_cast<char*>(xcb_get_property_value(reply.get()));
  return Property{
      reply->type,
      std::string(bytes, xcb_get_property_value_length(reply.get()))};
}

// Taking a piece asks for the next one, until one is empty.
std::optional<std::string> SelectionReader::ReadPieces() {
  std::string data;
  while (const auto event = x_.WaitForEvent(deadline_)) {
    const auto* change =
        EventAs<xcb_property_notify_event_t>(*event, XCB_PROPERTY_NOTIFY);
    if (!change || change->state != XCB_PROPERTY_NEW_VALUE) continue;
    const std::optional<Property> piece = TakeProperty();
    if (!piece || data.size() + piece->bytes.size() > kMaxSize) break;
    if (piece->type == XCB_NONE) continue;
    if (piece->bytes.empty()) return data;
    data += piece->bytes;
  }
  return std::nullopt;
}

}  // namespace desktop
