// Sees a window's input before its views do. It reports that as messages, and
// lets the user move and resize the window where the delegate's hit test says.
// Part of a Window.

#pragma once

#include <gtk/gtk.h>

#include <deque>

#include "platform/base/internal/signals.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/window.h"

namespace desktop {

class WindowInput {
 public:
  WindowInput(GtkWindow* window, WindowDelegate* delegate);
  ~WindowInput();

  // A key event made up for a view alone: if the view hands it back unused,
  // the window does nothing with it. Its time and key tell it apart.
  static void KeepFromWindow(const GdkEventKey& event);

 private:
  // These answer true for an event that no view is to get.
  static bool Filter(GdkEvent* event);
  bool OnEvent(GdkEvent* event);
  bool OnPress(GdkEvent* event, HitCode hit);
  void OnKey(GdkEventKey* event);
  void DeliverKeys();

  void ShowCursor(GdkEvent* event, HitCode hit);

  GtkWindow* const window_;
  WindowDelegate* const delegate_;
  // The window, within ours, that shows a resizing cursor in place of its own.
  base::GObjectPtr<GdkWindow> cursor_window_;
  // A view that did not get a press does not get its release either.
  bool took_press_ = false;
  // Key events in the order of their arrival, which the delegate hears of in
  // that order, once none before them is still with a view.
  struct HeldKey {
    enum State { kWithView, kUsedByView, kUnused };
    State state;
    KeyEvent event;
    // Of a press, which comes back as it was.
    guint32 time = 0;
    guint16 hardware_keycode = 0;
  };
  std::deque<HeldKey> held_keys_;
  base::Signals signals_;
  base::WeakPtrFactory<WindowInput> weak_factory_{this};
};

}  // namespace desktop
