#include "ulvo/browser/ui/frameless_view.h"

#include "ulvo/browser/native_window.h"

namespace ulvo {
namespace {

using enum desktop::HitCode;

// The band inside the window's edges, and how far a corner reaches along it.
constexpr int kBorderWidth = 5;
constexpr int kCorner = 16;

}  // namespace

desktop::HitCode FramelessView::HitTest(const base::Point& point) const {
  if (window_.IsFullScreen()) return kClient;
  return window_.IsDraggableAt(point) ? kCaption : ResizeBorderHitTest(point);
}

desktop::HitCode FramelessView::ResizeBorderHitTest(
    const base::Point& point) const {
  if (window_.IsMaximized()) return kClient;
  const desktop::HitCode hit = FindEdge(point);
  if (hit == kClient || window_.IsResizable()) return hit;
  return kBorder;
}

desktop::HitCode FramelessView::FindEdge(const base::Point& point) const {
  const auto [x, y] = point;
  const auto [width, height] = window_.GetSize();
  const bool at_bottom = y >= height - kBorderWidth;
  if (x < kBorderWidth) {
    return y < kCorner ? kTopLeft : at_bottom ? kBottomLeft : kLeft;
  }
  if (x >= width - kBorderWidth) {
    return y < kCorner ? kTopRight : at_bottom ? kBottomRight : kRight;
  }
  if (y < kBorderWidth) {
    return x < kCorner ? kTopLeft : x < width - kCorner ? kTop : kTopRight;
  }
  if (!at_bottom) return kClient;
  return x < kCorner           ? kBottomLeft
         : x < width - kCorner ? kBottom
                               : kBottomRight;
}

}  // namespace ulvo
