/*
 * Reads the monitors, the work area and the pointer over X when asked, and turns pixels into
 * scaled units. x_ carries the questions, while events_ receives the root window's notifications.
 * When some arrive, watcher_ calls OnEvents, which empties the queue and runs on_changed_; no
 * display list is stored, so GetAllDisplays works out a new one on each call.
 */
#include "platform/desktop/screen.h"

#include <gdk/gdk.h>

#include "platform/desktop/internal/monitors.h"

namespace desktop {
namespace {

// X11 has one scale for all monitors.
int GetScaleFactor() {
  return gdk_window_get_scale_factor(gdk_get_default_root_window());
}

bool HasTouchScreen() {
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  return gdk_seat_get_capabilities(seat) & GDK_SEAT_CAPABILITY_TOUCH;
}

base::Rect FromPixels(const base::Rect& rect) {
  const int scale = GetScaleFactor();
  // At scale 2, a monitor at x 3840 and 2560 wide becomes x 1920 and 1280 wide. Odd values lose
  // their half.
  return {rect.x / scale, rect.y / scale, rect.width / scale,
          rect.height / scale};
}

}  // namespace

std::unique_ptr<Screen> Screen::Create(base::Closure on_changed) {
  auto x = XcbConnection::Open();
  auto events = XcbConnection::Open();
  if (!x || !events) return nullptr;
  return std::make_unique<Screen>(std::move(x), std::move(events),
                                  std::move(on_changed));
}

Screen::Screen(std::unique_ptr<XcbConnection> x,
               std::unique_ptr<XcbConnection> events, base::Closure on_changed)
    : x_(std::move(x)),
      events_(std::move(events)),
      on_changed_(std::move(on_changed)) {
  // The server announces a change of monitors as one of the root window.
  const uint32_t mask =
      XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(events_->get(), events_->root(),
                               XCB_CW_EVENT_MASK, &mask);
  // xcb only queues the request above, and nothing later sends on this connection, so it has to go
  // out now.
  events_->Sync();
  watcher_.emplace(xcb_get_file_descriptor(events_->get()),
                   base::FdWatcher::Condition::kReadable,
                   [this] { OnEvents(); });
}

// watcher_ is declared last and so destroyed first, while the connection that owns its descriptor
// still exists.
Screen::~Screen() = default;

std::vector<Display> Screen::GetAllDisplays() const {
  // The window manager keeps one work area across all monitors.
  const auto work_area = GetWorkArea();
  std::vector<Display> displays;
  for (const Monitor& monitor : GetMonitors(*x_)) {
    // With two 1920x1080 monitors side by side and a 30-pixel panel on top, the area {0, 30, 3840,
    // 1050} gives the second one {1920, 30, 1920, 1050}. A monitor wholly outside the area falls
    // back to its full bounds below.
    const base::Rect usable =
        base::Intersect(monitor.bounds, work_area.value_or(monitor.bounds));
    displays.push_back(
        {.id = monitor.id,
         .bounds = FromPixels(monitor.bounds),
         .work_area = FromPixels(usable.IsEmpty() ? monitor.bounds : usable),
         .scale_factor = static_cast<float>(GetScaleFactor()),
         .rotation_degrees = monitor.rotation_degrees,
         .has_touch_support = HasTouchScreen()});
  }
  return displays;
}

base::Point Screen::GetCursorScreenPoint() const {
  const auto pointer =
      x_->Ask(xcb_query_pointer, xcb_query_pointer_reply, x_->root());
  return pointer ? FromPixels({pointer->root_x, pointer->root_y}).origin()
                 : base::Point();
}

std::optional<base::Rect> Screen::GetWorkArea() const {
  const auto current =
      x_->GetProperty<uint32_t>(x_->root(), "_NET_CURRENT_DESKTOP");
  const auto areas = x_->GetProperty<int32_t>(x_->root(), "_NET_WORKAREA");
  // The property holds four numbers per virtual desktop: desktop 2 starts at index 8. A list too
  // short for that yields no area, and callers use the monitor bounds.
  const size_t first = size_t{4} * (current.empty() ? 0 : current[0]);
  if (areas.size() < first + 4) return std::nullopt;
  return base::Rect{areas[first], areas[first + 1], areas[first + 2],
                    areas[first + 3]};
}

void Screen::OnEvents() {
  // Events already read into xcb's queue do not make the socket readable again, so all are taken
  // at once. A burst thus causes one callback.
  while (XcbPtr<xcb_generic_event_t>(xcb_poll_for_event(events_->get()))) {
  }
  // A broken connection can leave its descriptor readable for good, which would wake the watcher
  // endlessly.
  if (xcb_connection_has_error(events_->get())) return watcher_.reset();
  on_changed_();
}

}  // namespace desktop
