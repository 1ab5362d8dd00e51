#include "platform/desktop/internal/window_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/desktop/internal/event_filter.h"
#include "platform/desktop/internal/input_messages.h"
#include "platform/desktop/internal/key_codes.h"
#include "platform/desktop/internal/window_manager.h"

namespace desktop {
namespace {

constexpr char kInputKey[] = "vantorin-window-input";

struct Edge {
  HitCode hit;
  GdkWindowEdge edge;
  const char* cursor;
};

constexpr Edge kEdges[] = {
    {HitCode::kLeft, GDK_WINDOW_EDGE_WEST, "w-resize"},
    {HitCode::kRight, GDK_WINDOW_EDGE_EAST, "e-resize"},
    {HitCode::kTop, GDK_WINDOW_EDGE_NORTH, "n-resize"},
    {HitCode::kTopLeft, GDK_WINDOW_EDGE_NORTH_WEST, "nw-resize"},
    {HitCode::kTopRight, GDK_WINDOW_EDGE_NORTH_EAST, "ne-resize"},
    {HitCode::kBottom, GDK_WINDOW_EDGE_SOUTH, "s-resize"},
    {HitCode::kBottomLeft, GDK_WINDOW_EDGE_SOUTH_WEST, "sw-resize"},
    {HitCode::kBottomRight, GDK_WINDOW_EDGE_SOUTH_EAST, "se-resize"},
};

const Edge* FindEdge(HitCode hit) {
  const Edge* edge = std::ranges::find(kEdges, hit, &Edge::hit);
  return edge == std::end(kEdges) ? nullptr : edge;
}

// Within the top-level window.
base::Point GetPointer(const GdkEvent* event) {
  double x = 0, y = 0;
  gdk_event_get_coords(event, &x, &y);
  GdkWindow* const toplevel = gdk_window_get_toplevel(event->any.window);
  for (GdkWindow* window = event->any.window; window != toplevel;
       window = gdk_window_get_parent(window)) {
    gdk_window_coords_to_parent(window, x, y, &x, &y);
  }
  return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

struct KeptKey {
  guint32 time;
  guint16 hardware_keycode;
};

// Few, since each soon comes back or never does. UI thread.
std::deque<KeptKey>& KeptKeys() {
  static std::deque<KeptKey> keys;
  return keys;
}

bool TakeKeptKey(const GdkEventKey& event) {
  auto& keys = KeptKeys();
  const auto found = std::ranges::find_if(keys, [&event](const KeptKey& key) {
    return key.time == event.time &&
           key.hardware_keycode == event.hardware_keycode;
  });
  if (found == keys.end()) return false;
  keys.erase(found);
  return true;
}

}  // namespace

void WindowInput::KeepFromWindow(const GdkEventKey& event) {
  constexpr size_t kMostKeptKeys = 16;
  auto& keys = KeptKeys();
  if (keys.size() == kMostKeptKeys) keys.pop_front();
  keys.push_back({event.time, event.hardware_keycode});
}

WindowInput::WindowInput(GtkWindow* window, WindowDelegate* delegate)
    : window_(window), delegate_(delegate) {
  g_object_set_data(G_OBJECT(window), kInputKey, this);
  AddEventFilter(Filter);
  // Views see keys first, and GTK's own mnemonics and bindings never do.
  for (const char* signal : {"key-press-event", "key-release-event"}) {
    signals_.Connect(window, signal, [this](GdkEventKey* event) {
      OnKey(event);
      return true;
    });
  }
}

WindowInput::~WindowInput() {
  g_object_set_data(G_OBJECT(window_), kInputKey, nullptr);
}

// A page takes every key at first, and sends the presses that it had no use for
// through here a second time, once it has looked at them; so perhaps after the
// releases of those keys, and of others. It looks at them in order, so the
// presses that it kept before one that comes back were of use to it.
void WindowInput::OnKey(GdkEventKey* event) {
  using enum HeldKey::State;
  const bool taken = gtk_window_propagate_key_event(window_, event);
  const KeyEvent key = ToKeyEvent(*event);
  const bool kept_from_window = TakeKeptKey(*event);
  if (event->type == GDK_KEY_RELEASE) {
    if (!kept_from_window) held_keys_.push_back({kUnused, key});
  } else if (taken) {
    held_keys_.push_back(
        {kWithView, key, event->time, event->hardware_keycode});
  } else {
    // Or a press that no view wanted at once, as it came.
    const auto back = std::ranges::find_if(held_keys_, [event](auto& held) {
      return held.state == kWithView && held.time == event->time &&
             held.hardware_keycode == event->hardware_keycode;
    });
    for (auto earlier = held_keys_.begin(); earlier != back; ++earlier) {
      if (earlier->state == kWithView) earlier->state = kUsedByView;
    }
    if (back == held_keys_.end()) {
      if (!kept_from_window) held_keys_.push_back({kUnused, key});
    } else {
      back->state = kept_from_window ? kUsedByView : kUnused;
    }
  }
  // Nor may a view keep them for long.
  constexpr size_t kMostHeldKeys = 64;
  if (const auto oldest =
          std::ranges::find(held_keys_, kWithView, &HeldKey::state);
      held_keys_.size() > kMostHeldKeys && oldest != held_keys_.end()) {
    oldest->state = kUsedByView;
  }
  DeliverKeys();
}

void WindowInput::DeliverKeys() {
  const auto alive = weak_factory_.GetWeakPtr();
  while (!held_keys_.empty() &&
         held_keys_.front().state != HeldKey::kWithView) {
    const HeldKey held = held_keys_.front();
    held_keys_.pop_front();
    if (held.state == HeldKey::kUnused) delegate_->OnUnhandledKey(held.event);
    if (!alive) return;
  }
}

bool WindowInput::Filter(GdkEvent* event) {
  GtkWidget* const target = gtk_get_event_widget(event);
  if (!target) return false;
  auto* const input = static_cast<WindowInput*>(
      g_object_get_data(G_OBJECT(gtk_widget_get_toplevel(target)), kInputKey));
  // A grab means that a menu or a dialog has the input.
  return input &&
         !gtk_window_group_get_current_grab(
             gtk_window_get_group(input->window_)) &&
         input->OnEvent(event);
}

bool WindowInput::OnEvent(GdkEvent* event) {
  const base::Point pointer = GetPointer(event);
  const auto alive = weak_factory_.GetWeakPtr();
  for (const WindowMessage& message : ToWindowMessages(*event, pointer)) {
    delegate_->PreviewMessage(message);
    if (!alive) return true;
  }

  switch (event->type) {
    case GDK_MOTION_NOTIFY:
      ShowCursor(event, delegate_->HitTest(pointer));
      return false;
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
      return OnPress(event, delegate_->HitTest(pointer));
    case GDK_BUTTON_RELEASE:
      return std::exchange(took_press_, false);
    default:
      return false;
  }
}

bool WindowInput::OnPress(GdkEvent* event, HitCode hit) {
  took_press_ = hit != HitCode::kClient;
  const GdkEventButton& press = event->button;
  if (!took_press_ || press.button != GDK_BUTTON_PRIMARY) return took_press_;
  if (hit == HitCode::kBorder) return true;

  GdkWindow* const window = gtk_widget_get_window(GTK_WIDGET(window_));
  if (press.type == GDK_2BUTTON_PRESS) {
    if (hit != HitCode::kCaption) return true;
    window_manager::CancelDrag(window);
    delegate_->OnCaptionDoubleClicked();
    return true;
  }

  // With the time of the press GDK may fail to give up the pointer, since our
  // grab dates from when the window manager passed the press on.
  if (const Edge* edge = FindEdge(hit)) {
    gtk_window_begin_resize_drag(window_, edge->edge, press.button,
                                 press.x_root, press.y_root, GDK_CURRENT_TIME);
  } else {
    gtk_window_begin_move_drag(window_, press.button, press.x_root,
                               press.y_root, GDK_CURRENT_TIME);
  }
  // After a quick click the window manager would wait for a release that has
  // already happened, with the window stuck to the pointer.
  window_manager::Sync();
  GdkModifierType held;
  gdk_window_get_device_position(window, press.device, nullptr, nullptr, &held);
  if (!(held & GDK_BUTTON1_MASK)) window_manager::CancelDrag(window);
  return true;
}

// The cursor for one device outranks the one that a view sets for its window.
void WindowInput::ShowCursor(GdkEvent* event, HitCode hit) {
  GdkDevice* const device = gdk_event_get_device(event);
  if (const auto window = std::move(cursor_window_)) {
    gdk_window_set_device_cursor(window.get(), device, nullptr);
  }
  const Edge* const edge = FindEdge(hit);
  if (!edge) return;
  const base::GObjectPtr<GdkCursor> cursor(
      gdk_cursor_new_from_name(gdk_display_get_default(), edge->cursor));
  cursor_window_.reset(g_object_ref(event->any.window));
  gdk_window_set_device_cursor(cursor_window_.get(), device, cursor.get());
}

}  // namespace desktop
