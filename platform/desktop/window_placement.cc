#include "platform/desktop/window_placement.h"

#include <algorithm>
#include <utility>

#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/internal/window_manager.h"

namespace desktop {
namespace {

// X11 counts pixels in 16 bits; this leaves room for a scale factor of two.
constexpr int kMaxLength = 16383;

GtkWindow* ToWindow(View* view) { return GTK_WINDOW(ToWidget(view)); }

// Null once the window has been destroyed.
GdkWindow* ToSurface(View* view) {
  return gtk_widget_get_window(ToWidget(view));
}

int OrUnbounded(int maximum) { return maximum > 0 ? maximum : kMaxLength; }

// Keeps the length of a window within the limits of its client area.
int Constrain(int length, int frame, int minimum, int maximum) {
  length = std::min(length, std::min(OrUnbounded(maximum), kMaxLength) + frame);
  if (minimum == 0) return length;
  return std::max(length, std::min(minimum, kMaxLength) + frame);
}

// X11 has no empty windows.
base::Size ToDrawable(const base::Size& size) {
  return {std::clamp(size.width, 1, kMaxLength),
          std::clamp(size.height, 1, kMaxLength)};
}

base::Size Inside(const base::Size& size, const FrameExtents& frame) {
  return {std::max(size.width - frame.size().width, 0),
          std::max(size.height - frame.size().height, 0)};
}

base::Rect Inside(const base::Rect& bounds, const FrameExtents& frame) {
  const auto [width, height] = Inside(bounds.size(), frame);
  return {bounds.x + frame.left, bounds.y + frame.top, width, height};
}

bool ChangesGeometry(const WindowState& from, const WindowState& to) {
  return from.maximized != to.maximized || from.full_screen != to.full_screen;
}

FrameExtents PredictFrame(View* window) {
  if (!ToSurface(window) || !gtk_window_get_decorated(ToWindow(window))) {
    return {};
  }
  return window_manager::PredictFrame(ToSurface(window));
}

}  // namespace

WindowPlacement::WindowPlacement(View* window, base::Closure changed)
    : window_(window),
      changed_(std::move(changed)),
      frame_(PredictFrame(window)) {}

base::Rect WindowPlacement::GetWorkArea() const {
  GdkRectangle area;
  gdk_monitor_get_workarea(
      gdk_display_get_monitor_at_point(gdk_display_get_default(),
                                       bounds_.x + bounds_.width / 2,
                                       bounds_.y + bounds_.height / 2),
      &area);
  return {area.x, area.y, area.width, area.height};
}

void WindowPlacement::SetBounds(const base::Rect& bounds) {
  Place(bounds);
  changed_();
}

void WindowPlacement::SetSizeLimits(const base::Size& minimum,
                                    const base::Size& maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  SetBounds(restored_bounds_);
}

void WindowPlacement::SetResizable(bool resizable) {
  if (resizable == resizable_) return;
  resizable_ = resizable;
  // The frame may gain or lose a grip, which is not to change the bounds.
  const base::Rect bounds = restored_bounds_;
  RequestSizeHints();
  if (visible_) {
    ReadBack(/*geometry=*/true);
  } else {
    frame_ = PredictFrame(window_);
  }
  SetBounds(bounds);
}

void WindowPlacement::SetState(const WindowState& state) {
  const bool resizes = ChangesGeometry(state_, state);
  RequestState(state, /*all=*/false);
  ReadBack(/*geometry=*/resizes);
  changed_();
}

void WindowPlacement::Show(const WindowState& state, bool activate) {
  if (!ToSurface(window_)) return;
  const bool was_hidden = !visible_;
  const bool resizes = ChangesGeometry(state_, state);
  RequestState(state, /*all=*/was_hidden);
  if (was_hidden) {
    RequestGeometry();
    gtk_window_set_focus_on_map(ToWindow(window_), activate);
    gtk_widget_show(ToWidget(window_));
    visible_ = true;
  }
  if (activate) window_manager::Activate(ToSurface(window_));
  ReadBack(/*geometry=*/was_hidden || resizes);
  changed_();
}

void WindowPlacement::Hide() {
  if (!visible_) return;
  visible_ = false;
  gtk_widget_hide(ToWidget(window_));
  window_manager::Sync();
}

void WindowPlacement::Refresh(bool geometry_changed) {
  ReadBack(geometry_changed);
  changed_();
}

// Otherwise the window manager decides, and the window fills the screen.
bool WindowPlacement::HasOwnGeometry() const {
  return !visible_ || (!state_.maximized && !state_.full_screen);
}

void WindowPlacement::Place(base::Rect bounds) {
  bounds.x = std::clamp(bounds.x, -kMaxLength, kMaxLength);
  bounds.y = std::clamp(bounds.y, -kMaxLength, kMaxLength);
  bounds.width = Constrain(bounds.width, frame_.size().width, minimum_.width,
                           maximum_.width);
  bounds.height = Constrain(bounds.height, frame_.size().height,
                            minimum_.height, maximum_.height);
  restored_bounds_ = bounds;
  RequestSizeHints();
  if (!HasOwnGeometry()) return;
  bounds_ = bounds;
  client_bounds_ = Inside(bounds, frame_);
  RequestGeometry();
  ReadBack(/*geometry=*/true);
}

// GTK passes hints and sizes on with its next frame. So here and below GDK is
// told as well, which acts at once.
void WindowPlacement::RequestSizeHints() {
  base::Size minimum = minimum_;
  base::Size maximum = {OrUnbounded(maximum_.width),
                        OrUnbounded(maximum_.height)};
  if (state_.full_screen) {
    minimum = {};
    maximum = {kMaxLength, kMaxLength};
  } else if (!resizable_) {
    minimum = maximum = Inside(restored_bounds_.size(), frame_);
  }
  minimum = ToDrawable(minimum);
  maximum = ToDrawable(maximum);
  GdkGeometry geometry = {.min_width = minimum.width,
                          .min_height = minimum.height,
                          .max_width = maximum.width,
                          .max_height = maximum.height};
  const auto hints = GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE |
                                    GDK_HINT_USER_POS | GDK_HINT_USER_SIZE);
  gtk_window_set_geometry_hints(ToWindow(window_), nullptr, &geometry, hints);
  if (GdkWindow* surface = ToSurface(window_)) {
    gdk_window_set_geometry_hints(surface, &geometry, hints);
  }
}

void WindowPlacement::RequestGeometry() {
  const auto [x, y] = restored_bounds_.origin();
  const auto [width, height] =
      ToDrawable(Inside(restored_bounds_.size(), frame_));
  gtk_window_resize(ToWindow(window_), width, height);
  if (visible_) {
    gdk_window_move_resize(ToSurface(window_), x, y, width, height);
  } else {
    gtk_window_move(ToWindow(window_), x, y);
  }
}

void WindowPlacement::RequestState(const WindowState& state, bool all) {
  using Request = void (*)(GtkWindow*);
  static constexpr struct {
    bool WindowState::*flag;
    Request set;
    Request clear;
  } kRequests[] = {
      {&WindowState::minimized, gtk_window_iconify, gtk_window_deiconify},
      {&WindowState::maximized, gtk_window_maximize, gtk_window_unmaximize},
      {&WindowState::full_screen, gtk_window_fullscreen,
       gtk_window_unfullscreen},
      {&WindowState::always_on_top,
       [](GtkWindow* window) { gtk_window_set_keep_above(window, true); },
       [](GtkWindow* window) { gtk_window_set_keep_above(window, false); }},
  };
  const WindowState before = std::exchange(state_, state);
  RequestSizeHints();
  for (const auto& [flag, set, clear] : kRequests) {
    if (!all && state.*flag == before.*flag) continue;
    (state.*flag ? set : clear)(ToWindow(window_));
  }
}

// The geometry is read only when it may have changed, because a window that is
// being restored can still be on its animated way back from the taskbar.
void WindowPlacement::ReadBack(bool geometry) {
  if (!visible_ || !window_manager::Sync()) return;
  GdkWindow* const surface = ToSurface(window_);
  state_ = window_manager::GetState(surface).value_or(state_);
  if (!geometry || state_.minimized) return;

  const FrameExtents frame = window_manager::GetFrame(surface);
  const base::Rect client = window_manager::GetClientBounds(surface);
  bounds_.x = client.x - frame.left;
  bounds_.y = client.y - frame.top;
  // A size that is too small for X11 goes on being reported as it was asked.
  if (client.size() != ToDrawable(Inside(bounds_.size(), frame))) {
    bounds_.width = client.width + frame.size().width;
    bounds_.height = client.height + frame.size().height;
  }
  client_bounds_ = Inside(bounds_, frame);
  if (!state_.IsNormal()) return;

  // The window manager may change a frame in its own time, as when it drops
  // the grip of a window that can no longer be resized. That is not to change
  // the bounds, so the client area makes up for it.
  const bool reframed =
      frame != frame_ &&
      client.size() == ToDrawable(Inside(restored_bounds_.size(), frame_));
  const base::Size size = restored_bounds_.size();
  restored_bounds_ = bounds_;
  frame_ = frame;
  if (reframed) Place({bounds_.x, bounds_.y, size.width, size.height});
}

}  // namespace desktop
