// Stands in for the frame of a window that has none: it decides where the user
// drags the window, and where they resize it.

#pragma once

#include "platform/base/geometry.h"
#include "platform/desktop/hit_code.h"

namespace ulvo {

class NativeWindow;

class FramelessView {
 public:
  explicit FramelessView(const NativeWindow& window) : window_(window) {}

  desktop::HitCode HitTest(const base::Point& point) const;

 private:
  // A band inside the edges resizes the window, unless it may not be resized.
  desktop::HitCode ResizeBorderHitTest(const base::Point& point) const;
  // Which part of that band the point is in, if any.
  desktop::HitCode FindEdge(const base::Point& point) const;

  const NativeWindow& window_;
};

}  // namespace ulvo
