// Where the docked developer tools want the inspected page: the front end fills
// the whole view and names the rectangle that the page is to take.

#pragma once

#include "platform/base/geometry.h"

namespace quellmark {

struct DevToolsContentsResizingStrategy {
  DevToolsContentsResizingStrategy() = default;
  // An empty rectangle at the origin hides the page.
  explicit DevToolsContentsResizingStrategy(const base::Rect& rect)
      : bounds(rect),
        hide_inspected_contents(rect.IsEmpty() && rect.x == 0 && rect.y == 0) {}

  bool operator==(const DevToolsContentsResizingStrategy&) const = default;

  base::Rect bounds;
  bool hide_inspected_contents = false;
};

struct DevToolsLayout {
  base::Rect devtools;
  base::Rect contents;
};

// The rectangles of the developer tools and of the page in a container of
// `size`.
inline DevToolsLayout ApplyDevToolsContentsResizingStrategy(
    const DevToolsContentsResizingStrategy& strategy, const base::Size& size) {
  const int width = std::max(size.width, 0);
  const int height = std::max(size.height, 0);
  const base::Rect whole = {0, 0, width, height};
  const base::Rect& bounds = strategy.bounds;
  if ((bounds.width == 0 || bounds.height == 0) &&
      !strategy.hide_inspected_contents) {
    return {whole, whole};
  }
  const int left = std::min(bounds.x, width);
  const int top = std::min(bounds.y, height);
  return {whole,
          {left, top, std::max(std::min(bounds.width, width - left), 0),
           std::max(std::min(bounds.height, height - top), 0)}};
}

}  // namespace quellmark
