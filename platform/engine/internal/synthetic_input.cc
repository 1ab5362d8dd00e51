/*
 * Turns the engine's mouse, wheel and key events into GDK events and emits them as signals on the
 * web view's widget, so that WebKit handles them as it does a user's input. Each Send builds an
 * event with NewEvent, fills in position, modifiers and time as the kind requires, and passes it
 * to Deliver, whose handlers run before it returns. Input for a view without a GDK window is
 * dropped. The Send methods share last_time_ and last_press_, so the timestamps depend on the
 * order in which events are sent.
 */
#include "platform/engine/internal/synthetic_input.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/base/glib_ptr.h"
#include "platform/desktop/internal/key_codes.h"
#include "platform/desktop/internal/window_input.h"

namespace engine {
namespace {

using EventPtr = base::CPtr<GdkEvent, gdk_event_free>;

struct ModifierMask {
  int modifier;
  guint mask;
};

constexpr ModifierMask kMasks[] = {
    {InputEvent::kShiftKey, GDK_SHIFT_MASK},
    {InputEvent::kControlKey, GDK_CONTROL_MASK},
    {InputEvent::kAltKey, GDK_MOD1_MASK},
    {InputEvent::kMetaKey, GDK_META_MASK},
    {InputEvent::kCapsLockOn, GDK_LOCK_MASK},
    {InputEvent::kNumLockOn, GDK_MOD2_MASK},
    {InputEvent::kLeftButtonDown, GDK_BUTTON1_MASK},
    {InputEvent::kMiddleButtonDown, GDK_BUTTON2_MASK},
    {InputEvent::kRightButtonDown, GDK_BUTTON3_MASK},
};

// Shift with the left button held gives GDK_SHIFT_MASK | GDK_BUTTON1_MASK. Modifiers without an
// entry in the table are left out.
guint StateOf(int modifiers) {
  guint state = 0;
  for (const auto [modifier, mask] : kMasks) {
    if (modifiers & modifier) state |= mask;
  }
  return state;
}

// GDK numbers buttons from 1.
guint GdkButtonOf(int button) {
  // Any button other than the middle or right one counts as the primary button.
  return button == MouseEvent::kMiddle  ? GDK_BUTTON_MIDDLE
         : button == MouseEvent::kRight ? GDK_BUTTON_SECONDARY
                                        : GDK_BUTTON_PRIMARY;
}

// Null while the view is in no window.
EventPtr NewEvent(GtkWidget* widget, GdkEventType type, bool keyboard) {
  GdkWindow* const window = gtk_widget_get_window(widget);
  if (!window) return nullptr;
  EventPtr event(gdk_event_new(type));
  // Freeing the event drops a reference to its window, so the event needs one of its own.
  event->any.window = GDK_WINDOW(g_object_ref(window));
  event->any.send_event = FALSE;
  GdkSeat* const seat =
      gdk_display_get_default_seat(gtk_widget_get_display(widget));
  GdkDevice* const device =
      keyboard ? gdk_seat_get_keyboard(seat) : gdk_seat_get_pointer(seat);
  // A new GDK event names no device, and handlers may ask it for one, so both the device and its
  // source are filled in.
  gdk_event_set_device(event.get(), device);
  gdk_event_set_source_device(event.get(), device);
  return event;
}

// Unlike gtk_widget_event, the signal also reaches a view that is hidden.
void Deliver(GtkWidget* widget, const char* signal, GdkEvent* event) {
  // The signal returns a boolean, so the emission needs a place to store it even though the result
  // is not used.
  gboolean handled = FALSE;
  g_signal_emit_by_name(widget, signal, event, &handled);
}

// The event's coordinates are those of its GDK window, which may be the
// parent's.
struct Position {
  double x, y, root_x, root_y;
};

Position PositionOf(GtkWidget* widget, const MouseEvent& event) {
  Position position = {double(event.x), double(event.y)};
  // A widget without a window of its own draws in its parent's, so its offset there is added: with
  // an allocation at (10, 20), the point (5, 5) becomes (15, 25).
  if (!gtk_widget_get_has_window(widget)) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    position.x += allocation.x;
    position.y += allocation.y;
  }
  int origin_x = 0, origin_y = 0;
  // Needs the widget's window, so callers come here only after NewEvent has returned an event.
  gdk_window_get_origin(gtk_widget_get_window(widget), &origin_x, &origin_y);
  // Both global coordinates at 0 count as not given, and the root position is then worked out: a
  // window at (100, 50) and a position of (15, 25) give (115, 75). One that is not 0 is enough for
  // both to be taken as they are.
  const bool has_global = event.global_x || event.global_y;
  position.root_x = has_global ? event.global_x : origin_x + position.x;
  position.root_y = has_global ? event.global_y : origin_y + position.y;
  return position;
}

guint16 HardwareKeycodeOf(GtkWidget* widget, guint keyval) {
  base::CPtr<GdkKeymapKey, g_free> keys;
  int count = 0;
  // Several keys may produce the keyval, and the first one listed is used. If the keymap has none,
  // the event goes out with keycode 0.
  if (!gdk_keymap_get_entries_for_keyval(
          gdk_keymap_get_for_display(gtk_widget_get_display(widget)), keyval,
          base::OutPtr(keys), &count) ||
      count == 0) {
    return 0;
  }
  return keys.get()[0].keycode;
}

}  // namespace

uint32_t SyntheticInput::NextTime() {
  // From microseconds to the 32-bit milliseconds of GDK's events.
  const auto now = static_cast<uint32_t>(g_get_monotonic_time() / 1000);
  // Events within the same millisecond still get different times: if both the clock and the last
  // time are 5000, the result is 5001.
  last_time_ = std::max(now, last_time_ + 1);
  return last_time_;
}

uint32_t SyntheticInput::PressTime(int click_count) {
  uint32_t time = NextTime();
  // The gap between presses tells a double click from two single ones, so the time is chosen to
  // fit click_count and not the clock. After a press at 1000, with a double-click time of 400, a
  // press at 1100 is stamped 1001 if its count is 2 and 1401 if it is 1.
  if (click_count > 1 && last_press_) {
    time = last_press_ + 1;
  } else if (last_press_) {
    int double_click_time = 400;
    g_object_get(gtk_widget_get_settings(GTK_WIDGET(view_)),
                 "gtk-double-click-time", &double_click_time, nullptr);
    time = std::max<uint32_t>(time, last_press_ + double_click_time + 1);
  }
  // The press may be stamped ahead of the clock, and its release must still come later: after a
  // press at 1401 the next time is at least 1402.
  last_time_ = std::max(last_time_, time);
  last_press_ = time;
  return time;
}

void SyntheticInput::Send(const MouseEvent& event) {
  GtkWidget* const widget = GTK_WIDGET(view_);
  const bool is_press = event.type == InputEvent::kMouseDown ||
                        event.type == InputEvent::kContextMenu;
  const bool is_release = event.type == InputEvent::kMouseUp;
  const bool is_crossing = event.type == InputEvent::kMouseEnter ||
                           event.type == InputEvent::kMouseLeave;
  // Whatever is neither a press, a release nor a crossing goes out as a motion.
  const GdkEventType type =
      is_press      ? GDK_BUTTON_PRESS
      : is_release  ? GDK_BUTTON_RELEASE
      : is_crossing ? (event.type == InputEvent::kMouseEnter ? GDK_ENTER_NOTIFY
                                                             : GDK_LEAVE_NOTIFY)
                    : GDK_MOTION_NOTIFY;
  const EventPtr gdk_event = NewEvent(widget, type, /*keyboard=*/false);
  if (!gdk_event) return;
  const Position at = PositionOf(widget, event);
  const guint state = StateOf(event.modifiers);
  if (is_crossing) {
    GdkEventCrossing& crossing = gdk_event->crossing;
    crossing.x = at.x, crossing.y = at.y;
    crossing.x_root = at.root_x, crossing.y_root = at.root_y;
    // WebKit takes a crossing for a move to where it happens, so the pointer
    // leaves from just outside the view.
    if (type == GDK_LEAVE_NOTIFY) {
      // The root position moves by the same distance as the local one, so it has to be changed
      // while crossing.x and crossing.y still hold their old values. With x at 30 and x_root at
      // 130, x_root becomes 99 and x becomes -1, and the window's origin stays at 100.
      crossing.x_root -= crossing.x + 1, crossing.y_root -= crossing.y + 1;
      crossing.x = crossing.y = -1;
    }
    crossing.mode = GDK_CROSSING_NORMAL;
    crossing.detail = GDK_NOTIFY_ANCESTOR;
    crossing.state = state;
    crossing.time = NextTime();
    return Deliver(
        widget,
        type == GDK_ENTER_NOTIFY ? "enter-notify-event" : "leave-notify-event",
        gdk_event.get());
  }
  if (type == GDK_MOTION_NOTIFY) {
    GdkEventMotion& motion = gdk_event->motion;
    motion.x = at.x, motion.y = at.y;
    motion.x_root = at.root_x, motion.y_root = at.root_y;
    motion.state = state;
    motion.time = NextTime();
    return Deliver(widget, "motion-notify-event", gdk_event.get());
  }
  GdkEventButton& button = gdk_event->button;
  button.x = at.x, button.y = at.y;
  button.x_root = at.root_x, button.y_root = at.root_y;
  button.state = state;
  // A context menu event means the secondary button, whatever button it carries.
  button.button = event.type == InputEvent::kContextMenu
                      ? GDK_BUTTON_SECONDARY
                      : GdkButtonOf(event.button);
  // Only a press takes part in counting clicks; a release just needs a later time.
  button.time = is_press ? PressTime(event.click_count) : NextTime();
  Deliver(widget, is_press ? "button-press-event" : "button-release-event",
          gdk_event.get());
  if (event.type != InputEvent::kContextMenu) return;
  // The menu opens at the press; the page also hears the release.
  const EventPtr release = NewEvent(widget, GDK_BUTTON_RELEASE, false);
  if (!release) return;
  release->button = button;
  // The copy above also brought the type of the press, so it is set again.
  release->button.type = GDK_BUTTON_RELEASE;
  release->button.window = GDK_WINDOW(g_object_ref(button.window));
  release->button.time = NextTime();
  Deliver(widget, "button-release-event", release.get());
}

void SyntheticInput::Send(const MouseWheelEvent& event) {
  GtkWidget* const widget = GTK_WIDGET(view_);
  const EventPtr gdk_event = NewEvent(widget, GDK_SCROLL, /*keyboard=*/false);
  if (!gdk_event) return;
  const Position at = PositionOf(widget, event);
  // For each step WebKit scrolls a view by its length to the power of 2/3, in
  // whole pixels, as GTK's scrolled windows do. Pixels count towards the start,
  // steps the other way.
  const auto steps = [](float pixels, float ticks, int length) -> double {
    // Ticks count only if there are no pixels on that axis. A view 600 pixels high scrolls 71
    // pixels a step, so a delta_y of 142 becomes -2 steps. The lower limit of 1 avoids a division
    // by zero in a view without a size.
    if (pixels == 0) return -ticks;
    return -pixels / std::max(1.0, std::floor(std::pow(length, 2.0 / 3.0)));
  };
  GdkEventScroll& scroll = gdk_event->scroll;
  scroll.x = at.x, scroll.y = at.y;
  scroll.x_root = at.root_x, scroll.y_root = at.root_y;
  scroll.state = StateOf(event.modifiers);
  // Only a smooth scroll carries deltas, which may be fractions of a step.
  scroll.direction = GDK_SCROLL_SMOOTH;
  scroll.delta_x = steps(event.delta_x, event.wheel_ticks_x,
                         gtk_widget_get_allocated_width(widget));
  scroll.delta_y = steps(event.delta_y, event.wheel_ticks_y,
                         gtk_widget_get_allocated_height(widget));
  scroll.time = NextTime();
  Deliver(widget, "scroll-event", gdk_event.get());
}

void SyntheticInput::Send(const KeyboardEvent& event) {
  const bool is_release = event.type == InputEvent::kKeyUp;
  // A character event without text has nothing to type.
  if (event.type == InputEvent::kChar && event.text.empty()) return;
  // A key that types names itself by what it types, as it would in GDK.
  const guint keyval = !event.text.empty()
                           ? gdk_unicode_to_keyval(event.text[0])
                           : desktop::KeyvalFromKeyCode(event.key_code);
  // Zero means that there is no key to name, so nothing is sent.
  if (!keyval) return;
  GtkWidget* const widget = GTK_WIDGET(view_);
  const EventPtr gdk_event =
      NewEvent(widget, is_release ? GDK_KEY_RELEASE : GDK_KEY_PRESS,
               /*keyboard=*/true);
  if (!gdk_event) return;
  GdkEventKey& key = gdk_event->key;
  key.keyval = keyval;
  key.state = StateOf(event.modifiers);
  key.hardware_keycode = HardwareKeycodeOf(widget, keyval);
  key.time = NextTime();
  // Both kinds become the same GDK key press, so the page is told separately which one it is and
  // with what key code. The message is sent before the press is delivered; other types send none.
  if (event.type == InputEvent::kRawKeyDown ||
      event.type == InputEvent::kChar) {
    const int kind =
        event.type == InputEvent::kChar ? kInjectedChar : kInjectedRawKeyDown;
    webkit_web_view_send_message_to_page(
        view_,
        webkit_user_message_new(kInjectedKey,
                                g_variant_new("(ii)", kind, event.key_code)),
        nullptr, nullptr, nullptr);
  }
  // What the page does not take, WebKit hands on to the window, and so to its
  // menu.
  if (event.skip_in_browser) desktop::WindowInput::KeepFromWindow(key);
  // The handlers run during this call, so KeepFromWindow has to come before it to have a say in
  // what happens to the key.
  Deliver(widget, is_release ? "key-release-event" : "key-press-event",
          gdk_event.get());
}

}  // namespace engine
