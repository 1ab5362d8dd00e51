/*
 * Runs editing commands under WebKit's names for them, and moves the focus by emitting a Tab press
 * and release on the view.
 */
#include "platform/engine/internal/editing.h"

#include "platform/base/glib_ptr.h"

namespace engine {
namespace {

// In the order of EditCommand.
constexpr const char* kCommandNames[] = {
    "Undo",   "Redo",      "Cut",     "Copy", "Paste", "PasteAsPlainText",
    "Delete", "SelectAll", "Unselect"};

void SendTabKey(GtkWidget* widget, GdkEventType type, const char* signal,
                bool shift) {
  const base::CPtr<GdkEvent, gdk_event_free> event(gdk_event_new(type));
  // gdk_event_free drops a reference to the window, so the event needs one of its own.
  event->key.window = g_object_ref(gtk_widget_get_window(widget));
  event->key.keyval = GDK_KEY_Tab;
  event->key.state = shift ? GDK_SHIFT_MASK : 0;
  gdk_event_set_device(event.get(),
                       gdk_seat_get_keyboard(gdk_display_get_default_seat(
                           gtk_widget_get_display(widget))));
  // Unlike gtk_widget_event, the signal reaches a view that is hidden.
  gboolean handled;
  // The signal returns a gboolean, so the emission must be given a place for it.
  g_signal_emit_by_name(widget, signal, event.get(), &handled);
}

}  // namespace

void ExecuteEditCommand(WebKitWebView* view, EditCommand command) {
  webkit_web_view_execute_editing_command(
      view, kCommandNames[static_cast<size_t>(command)]);
}

void TraverseFocus(WebKitWebView* view, bool reverse) {
  GtkWidget* const widget = GTK_WIDGET(view);
  if (!gtk_widget_is_toplevel(gtk_widget_get_toplevel(widget))) return;
  // An unrealized widget has no GdkWindow to put in the events, and realizing one needs the
  // toplevel that was checked above.
  gtk_widget_realize(widget);
  SendTabKey(widget, GDK_KEY_PRESS, "key-press-event", reverse);
  SendTabKey(widget, GDK_KEY_RELEASE, "key-release-event", reverse);
}

}  // namespace engine
