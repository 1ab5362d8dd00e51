// A guest page is shown in an element of another page, its embedder. The
// product gives each guest a GuestDelegate before the guest is attached; the
// engine gives the delegate a GuestHost while the guest is attached to an
// element. Both live on the UI thread.

#pragma once

#include <functional>

#include "platform/base/geometry.h"

namespace engine {

class Page;

// The engine's hold on an attached guest: it shows the guest's view over its
// element. It goes when the element detaches or either page goes, and tells the
// delegate so first, with SetGuestHost(nullptr).
class GuestHost {
 public:
  // The size of the guest's view, whatever the size of its element.
  virtual void SizeContents(const base::Size& size) = 0;
  // Has the guest's renderer report the size of its document, kept within the
  // limits, through GuestDelegate::GuestSizeChanged; or stops that.
  virtual void EnableAutoResize(const base::Size& min,
                                const base::Size& max) = 0;
  virtual void DisableAutoResize(const base::Size& size) = 0;
  // The guest's page is about to be destroyed.
  virtual void WillDestroy() = 0;

 protected:
  virtual ~GuestHost() = default;
};

class GuestDelegate {
 public:
  // An element of `embedder` takes the guest. The delegate runs `completion`
  // once it is ready for that, and then hears DidAttach.
  virtual void WillAttach(Page& embedder, int element_instance_id,
                          bool is_full_page_plugin,
                          std::function<void()> completion) = 0;
  virtual void DidAttach() = 0;
  // The embedder's page once the guest is attached; null before.
  virtual Page* GetOwnerWebContents() const = 0;
  // While automatic sizing is on, the size that the guest's document takes.
  virtual void GuestSizeChanged(const base::Size& new_size) = 0;
  // Null when the host goes.
  virtual void SetGuestHost(GuestHost* host) = 0;

 protected:
  virtual ~GuestDelegate() = default;
};

// Finds guests for the elements of one browser context's pages.
class GuestManager {
 public:
  // The guest registered for an element of the renderer with that id, if it is
  // still alive; else null.
  virtual Page* GetGuestByInstanceID(int owner_process_id,
                                     int element_instance_id) = 0;
  // Visits the guests of `embedder` until `callback` answers true, and answers
  // whether it did.
  virtual bool ForEachGuest(Page& embedder,
                            const std::function<bool(Page&)>& callback) = 0;

 protected:
  virtual ~GuestManager() = default;
};

}  // namespace engine
