#include "ulvo/browser/web_view_manager.h"

#include <algorithm>

namespace ulvo {

WebViewManager::WebViewManager() = default;

WebViewManager::~WebViewManager() = default;

void WebViewManager::AddGuest(int guest_instance_id, int element_instance_id,
                              engine::Page& embedder, engine::Page& guest) {
  guest_map_[guest_instance_id] = {guest.GetWeakPtr(), embedder.GetWeakPtr()};
  element_map_[{embedder.GetRenderProcessId(), element_instance_id}] =
      guest_instance_id;
}

void WebViewManager::RemoveGuest(int guest_instance_id) {
  if (guest_map_.erase(guest_instance_id) == 0) return;
  if (const auto element =
          std::ranges::find(element_map_, guest_instance_id,
                            [](auto& entry) { return entry.second; });
      element != element_map_.end()) {
    element_map_.erase(element);
  }
}

void WebViewManager::RemovePage(const engine::Page& page) {
  std::erase_if(guest_map_, [&page](const auto& entry) {
    const GuestEntry& guest = entry.second;
    return guest.guest.get() == &page || guest.embedder.get() == &page;
  });
  ForgetGonePages();
}

engine::Page* WebViewManager::GetGuestByInstanceID(int owner_process_id,
                                                   int element_instance_id) {
  ForgetGonePages();
  const auto element =
      element_map_.find({owner_process_id, element_instance_id});
  if (element == element_map_.end()) return nullptr;
  const auto guest = guest_map_.find(element->second);
  return guest == guest_map_.end() ? nullptr : guest->second.guest.get();
}

bool WebViewManager::ForEachGuest(
    engine::Page& embedder,
    const std::function<bool(engine::Page&)>& callback) {
  ForgetGonePages();
  // The callback may add or remove guests.
  std::vector<base::WeakPtr<engine::Page>> guests;
  for (const auto& [id, entry] : guest_map_) {
    if (entry.embedder.get() == &embedder) guests.push_back(entry.guest);
  }
  return std::ranges::any_of(guests, [&callback](const auto& guest) {
    return guest && callback(*guest);
  });
}

void WebViewManager::ForgetGonePages() {
  std::erase_if(guest_map_, [](const auto& entry) {
    return !entry.second.guest || !entry.second.embedder;
  });
  std::erase_if(element_map_, [this](const auto& entry) {
    return !guest_map_.contains(entry.second);
  });
}

}  // namespace ulvo
