// Sees a window's input before its views do. It reports that as messages, and
// lets the user move and resize the window where the delegate's hit test says.
// Part of a Window.

#pragma once

#include <gtk/gtk.h>

#include <map>
#include <set>

#include "platform/base/internal/signals.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/window.h"

namespace desktop {

class WindowInput {
 public:
  WindowInput(GtkWindow* window, WindowDelegate* delegate);
  ~WindowInput();

 private:
  // These answer true for an event that no view is to get.
  static bool Filter(GdkEvent* event);
  bool OnEvent(GdkEvent* event);
  bool OnPress(GdkEvent* event, HitCode hit);
  void OnKey(GdkEventKey* event);

  void ShowCursor(GdkEvent* event, HitCode hit);

  GtkWindow* const window_;
  WindowDelegate* const delegate_;
  // The window, within ours, that shows a resizing cursor in place of its own.
  base::GObjectPtr<GdkWindow> cursor_window_;
  // A view that did not get a press does not get its release either.
  bool took_press_ = false;
  // The keys, by hardware code, whose presses a view has taken. A page hands
  // back those that it had no use for, after their releases perhaps; so these
  // releases wait for their presses.
  std::set<guint16> keys_with_view_;
  std::map<guint16, KeyEvent> held_releases_;
  base::Signals signals_;
  base::WeakPtrFactory<WindowInput> weak_factory_{this};
};

}  // namespace desktop
