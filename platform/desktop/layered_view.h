// A view that shows one view over another: the back one fills it, and the
// front one takes the rectangle that the owner's layout gives, or is hidden
// when that is empty. Either may be missing. The owner keeps the views, and
// owns this. UI thread.

#pragma once

#include <functional>

#include "platform/base/geometry.h"
#include "platform/base/glib_ptr.h"
#include "platform/desktop/view.h"

namespace desktop {

class LayeredView {
 public:
  // The front view's bounds, given the size of this view.
  using Layout = std::function<base::Rect(const base::Size& size)>;

  explicit LayeredView(Layout layout);
  LayeredView(const LayeredView&) = delete;
  ~LayeredView();

  View* view() const;
  bool HasFocus() const;
  // Called each time the back view takes the focus.
  void SetBackFocusedCallback(std::function<void()> callback) {
    back_focused_ = std::move(callback);
  }

  // Null takes the view out.
  void SetBack(View* back);
  void SetFront(View* front);
  // Asks the layout again.
  void Relayout();

 private:
  const Layout layout_;
  // A GtkOverlay.
  const base::GObjectPtr<void> widget_;
  View* back_ = nullptr;
  View* front_ = nullptr;
  std::function<void()> back_focused_;
};

}  // namespace desktop
