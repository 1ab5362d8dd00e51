// Records which guest page belongs to which embedder, and to which element of
// the embedder's renderer, so that the engine finds a guest when its element
// attaches. One per browser context, which owns it; it owns no page, and a page
// that has gone is never answered, nor kept. UI thread.

#pragma once

#include <map>
#include <utility>

#include "platform/engine/guest_delegate.h"
#include "platform/engine/page.h"

namespace ulvo {

class WebViewManager final : public engine::GuestManager {
 public:
  WebViewManager();
  WebViewManager(const WebViewManager&) = delete;
  ~WebViewManager() override;

  // Replaces what either key had.
  void AddGuest(int guest_instance_id, int element_instance_id,
                engine::Page& embedder, engine::Page& guest);
  // Also the first element that shows it.
  void RemoveGuest(int guest_instance_id);
  // Every entry in which the page is the guest or the embedder.
  void RemovePage(const engine::Page& page);

  // engine::GuestManager:
  engine::Page* GetGuestByInstanceID(int owner_process_id,
                                     int element_instance_id) override;
  bool ForEachGuest(
      engine::Page& embedder,
      const std::function<bool(engine::Page&)>& callback) override;

 private:
  struct GuestEntry {
    base::WeakPtr<engine::Page> guest;
    base::WeakPtr<engine::Page> embedder;
  };
  // The id of the embedder's renderer, and the element's id in it.
  using ElementKey = std::pair<int, int>;

  // Drops the entries of pages that are gone, and the elements of those.
  void ForgetGonePages();

  std::map<int, GuestEntry> guest_map_;
  std::map<ElementKey, int> element_map_;
};

}  // namespace ulvo
