// A top-level window on the desktop, which shows views. It decides nothing: it
// never closes by itself, and its delegate lays the views out. UI thread.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/base/image.h"
#include "platform/desktop/hit_code.h"
#include "platform/desktop/key_event.h"
#include "platform/desktop/view.h"
#include "platform/desktop/window_message.h"
#include "platform/desktop/window_placement.h"

namespace desktop {

// Any of the notifications may destroy the window.
class WindowDelegate {
 public:
  virtual base::Rect GetViewBounds(View* view, const base::Size& client) = 0;
  // `point` is in the client area.
  virtual HitCode HitTest(const base::Point& point) { return HitCode::kClient; }

  virtual void OnCloseRequested() = 0;
  virtual void OnActivationChanged(bool active) = 0;
  // The bounds or the state may differ from before.
  virtual void OnPlacementChanged() = 0;
  // A press that the focused view had no use for, and then its release; or a
  // release of a key that was pressed elsewhere.
  virtual void OnUnhandledKey(const KeyEvent& event) {}
  // Input, before any view gets it.
  virtual void PreviewMessage(const WindowMessage& message) {}
  virtual void OnCaptionDoubleClicked() {}

 protected:
  ~WindowDelegate() = default;
};

class Window {
 public:
  struct Style {
    bool has_frame = true;
    // Needs a compositing manager; without one the background is black.
    bool transparent = false;
  };

  // The window starts hidden.
  Window(WindowDelegate* delegate, const Style& style);
  Window(const Window&) = delete;
  ~Window();

  // Takes the window off the desktop for good, and lets go of its views. The
  // object stays safe to call, and the delegate hears no more of the user.
  void Destroy();

  // The window itself, as the parent of a dialog or a menu.
  View* view() const;
  WindowPlacement& placement() const;

  // Views stay with their owners, and leave by themselves when destroyed.
  void AddView(View* view);
  void RemoveView(View* view);
  // Asks the delegate for the bounds of the views again.
  void Layout();

  bool IsActive() const;
  bool HasFocusedView() const;

  void SetTitle(const std::string& title);
  void SetIcon(const base::Image& icon);
  // Painted onto the icon. `description` is for screen readers.
  void SetOverlayIcon(const base::Image& overlay,
                      const std::string& description);
  // For taskbars that show progress for each window.
  // False when the window has no native window yet to carry the hints.
  bool SetProgress(std::optional<int> percent, bool indeterminate);
  void SetBackgroundColor(uint32_t argb);
  void SetSkipTaskbar(bool skip);
  void SetVisibleOnAllWorkspaces(bool visible);
  // Asks for the user's attention, at most until the window is activated.
  void SetUrgent(bool urgent);

 private:
  class Impl;

  const std::unique_ptr<Impl> impl_;
  base::Image icon_;
};

}  // namespace desktop
