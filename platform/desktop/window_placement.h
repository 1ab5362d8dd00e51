// Where a window is, how large, and in which state. Part of a Window.
//
// X11 grants requests later, or not at all. Every change here waits for the
// window manager's answer, so that it can be read back at once. While nobody
// manages the window, as when it is hidden, what was asked for counts.

#pragma once

#include "platform/base/geometry.h"
#include "platform/base/task_runner.h"
#include "platform/desktop/view.h"

namespace desktop {

struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  // How much larger a window is than its client area.
  base::Size size() const { return {left + right, top + bottom}; }

  bool operator==(const FrameExtents&) const = default;
};

// A minimized window keeps the other flags for when it is restored.
struct WindowState {
  bool maximized = false;
  bool minimized = false;
  bool full_screen = false;
  bool always_on_top = false;

  bool IsNormal() const { return !maximized && !minimized && !full_screen; }
  bool operator==(const WindowState&) const = default;
};

class WindowPlacement {
 public:
  // `changed` runs last in any call that may have changed the bounds or the
  // state, and may destroy the window.
  WindowPlacement(View* window, base::Closure changed);
  WindowPlacement(const WindowPlacement&) = delete;

  // Bounds include the frame and are in screen coordinates.
  const base::Rect& bounds() const { return bounds_; }
  const base::Rect& restored_bounds() const { return restored_bounds_; }
  const base::Rect& client_bounds() const { return client_bounds_; }
  // The frame of the window in its normal state.
  const FrameExtents& frame() const { return frame_; }
  const WindowState& state() const { return state_; }
  bool resizable() const { return resizable_; }
  bool visible() const { return visible_; }
  // The part of the window's monitor that panels leave free.
  base::Rect GetWorkArea() const;

  void SetBounds(const base::Rect& bounds);
  // Limits the client area. A zero maximum dimension is unbounded.
  void SetSizeLimits(const base::Size& minimum, const base::Size& maximum);
  // Whether the user may resize the window; SetBounds always can.
  void SetResizable(bool resizable);
  void SetState(const WindowState& state);

  void Show(const WindowState& state, bool activate);
  void Hide();

  // Catches up with what the user or the window manager did.
  void Refresh(bool geometry_changed);

 private:
  bool HasOwnGeometry() const;
  void Place(base::Rect bounds);
  void RequestSizeHints();
  void RequestGeometry();
  void RequestState(const WindowState& state, bool all);
  void ReadBack(bool geometry);

  View* const window_;
  const base::Closure changed_;

  base::Rect bounds_;
  base::Rect client_bounds_;
  base::Rect restored_bounds_;
  FrameExtents frame_;
  base::Size minimum_;
  base::Size maximum_;
  WindowState state_;
  bool resizable_ = true;
  bool visible_ = false;
};

}  // namespace desktop
