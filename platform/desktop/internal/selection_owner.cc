#include "platform/desktop/internal/selection_owner.h"

#include <pthread.h>

#include <thread>
#include <vector>

namespace desktop {
namespace {

// Within the request size that every server accepts.
constexpr size_t kPieceSize = 250'000;

}  // namespace

SelectionOwner* SelectionOwner::Get() {
  static SelectionOwner* const owner = [] {
    auto x = XcbConnection::Open();
    return x ? new SelectionOwner(std::move(x)) : nullptr;
  }();
  return owner;
}

SelectionOwner::SelectionOwner(std::unique_ptr<XcbConnection> x)
    : x_(std::move(x)) {
  std::thread(&SelectionOwner::Serve, this).detach();
}

void SelectionOwner::Replace(std::string_view name, ClipboardItems items) {
  Offer offer;
  for (auto& [target, data] : items) {
    offer[x_->GetAtom(target)] = std::make_shared<std::string>(std::move(data));
  }
  const xcb_atom_t selection = x_->GetAtom(name);
  const std::lock_guard lock(mutex_);
  xcb_set_selection_owner(x_->get(), offer.empty() ? XCB_NONE : x_->window(),
                          selection, XCB_CURRENT_TIME);
  offers_[selection] = std::move(offer);
  x_->Sync();
}

void SelectionOwner::Serve() {
  pthread_setname_np(pthread_self(), "Clipboard");
  while (XcbPtr<xcb_generic_event_t> event{xcb_wait_for_event(x_->get())}) {
    const std::lock_guard lock(mutex_);
    if (auto* request = EventAs<xcb_selection_request_event_t>(
            *event, XCB_SELECTION_REQUEST)) {
      OnRequest(*request);
    } else if (auto* change = EventAs<xcb_property_notify_event_t>(
                   *event, XCB_PROPERTY_NOTIFY);
               change && change->state == XCB_PROPERTY_DELETE) {
      OnPieceTaken({change->window, change->atom});
    } else if (auto* loss = EventAs<xcb_selection_clear_event_t>(
                   *event, XCB_SELECTION_CLEAR)) {
      OnSelectionLost(loss->selection);
    } else if (auto* end = EventAs<xcb_destroy_notify_event_t>(
                   *event, XCB_DESTROY_NOTIFY)) {
      std::erase_if(transfers_, [end](const auto& each) {
        return each.first.first == end->window;
      });
    }
    xcb_flush(x_->get());
  }
}

void SelectionOwner::OnRequest(const xcb_selection_request_event_t& request) {
  // Old clients name no property.
  const xcb_atom_t property =
      request.property != XCB_NONE ? request.property : request.target;
  const bool delivered = Deliver(offers_[request.selection], request.target,
                                 {request.requestor, property});
  union {
    char bytes[32] = {};  // The size of every event that is sent.
    xcb_selection_notify_event_t fields;
  } answer;
  answer.fields = {.response_type = XCB_SELECTION_NOTIFY,
                   .time = request.time,
                   .requestor = request.requestor,
                   .selection = request.selection,
                   .target = request.target,
                   .property = delivered ? property : xcb_atom_t{XCB_NONE}};
  xcb_send_event(x_->get(), false, request.requestor, 0, answer.bytes);
}

bool SelectionOwner::Deliver(const Offer& offer, xcb_atom_t target,
                             Destination to) {
  const auto put = [&](xcb_atom_t type, int bits, size_t count,
                       const void* items) {
    xcb_change_property(x_->get(), XCB_PROP_MODE_REPLACE, to.first, to.second,
                        type, bits, count, items);
  };
  transfers_.erase(to);
  if (target == targets_atom_) {
    std::vector<xcb_atom_t> targets = {targets_atom_};
    for (const auto& [each, data] : offer) targets.push_back(each);
    put(XCB_ATOM_ATOM, 32, targets.size(), targets.data());
    return true;
  }
  if (!offer.contains(target)) return false;
  const Data& data = offer.at(target);
  if (data->size() <= kPieceSize) {
    put(target, 8, data->size(), data->data());
    return true;
  }
  const uint32_t events =
      XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(x_->get(), to.first, XCB_CW_EVENT_MASK, &events);
  const uint32_t size = data->size();
  put(incremental_atom_, 32, 1, &size);
  transfers_[to] = {target, data};
  return true;
}

void SelectionOwner::OnPieceTaken(Destination to) {
  const auto found = transfers_.find(to);
  if (found == transfers_.end()) return;
  Transfer& transfer = found->second;
  const std::string_view piece =
      std::string_view(*transfer.data).substr(transfer.sent, kPieceSize);
  xcb_change_property(x_->get(), XCB_PROP_MODE_REPLACE, to.first, to.second,
                      transfer.target, 8, piece.size(), piece.data());
  transfer.sent += piece.size();
  if (piece.empty()) transfers_.erase(found);  // That one marks the end.
}

void SelectionOwner::OnSelectionLost(xcb_atom_t selection) {
  // We may have taken it back since.
  const XcbPtr<xcb_get_selection_owner_reply_t> reply(
      xcb_get_selection_owner_reply(
          x_->get(), xcb_get_selection_owner(x_->get(), selection), nullptr));
  if (reply && reply->owner != x_->window()) offers_.erase(selection);
}

}  // namespace desktop
