// Shows an attached guest's view over its element. A GtkLayout on the part of
// the element that shows, in the overlay that holds the embedder's view, clips
// the guest's view, which has the size of the whole element. The overlay places
// the layout itself, since the window knows nothing of guests. When the
// embedder is a guest too, the layout goes in that guest's own layout. It is
// the guest's GuestHost while it lives, and observes the guest. Owned by the
// GuestAttachments of the embedder's renderer, on the UI thread.

#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/signals.h"
#include "platform/engine/guest_delegate.h"
#include "platform/engine/page.h"
#include "platform/engine/page_observer.h"

namespace engine {

class GuestFrame final : public GuestHost, private PageObserver {
 public:
  GuestFrame(Page& embedder, Page& guest);
  GuestFrame(const GuestFrame&) = delete;
  ~GuestFrame() override;

  // Null once the guest is gone.
  Page* guest() const { return page(); }

  // In CSS pixels of the embedder's document: the element, and the part of the
  // view that shows of it.
  void Place(bool shown, const base::Rect& box, const base::Rect& visible);
  // GuestHost:
  void SizeContents(const base::Size& size) override;
  void EnableAutoResize(const base::Size& min, const base::Size& max) override;
  void DisableAutoResize(const base::Size& size) override;
  void WillDestroy() override;

 private:
  // PageObserver, of the guest:
  void RenderViewReady() override;
  void DomReady() override;
  void OnMessageReceived(const ipc::Message& message) override;
  void PageDestroyed() override;

  // Follows the embedder's zoom.
  void Update();
  void SendAutoResize();
  void TakeGuestView();
  void ReleaseGuestView();

  Page& embedder_;
  GtkWidget* const embedder_view_;
  GtkWidget* guest_view_;
  const base::GObjectPtr<GtkWidget> clipper_;
  // The overlay or the layout that holds the clipper.
  base::GObjectPtr<GtkWidget> container_;
  // In pixels of the view, within the embedder's view.
  GdkRectangle visible_ = {};
  bool shown_ = false;
  // In CSS pixels of the embedder's document.
  base::Rect box_;
  base::Rect visible_in_page_;
  std::optional<base::Size> contents_size_;
  std::optional<std::pair<base::Size, base::Size>> auto_resize_;
  base::Signals signals_;
};

}  // namespace engine
