// Finds the parts of a page whose style sets "-webkit-app-region", a property
// that WebKit's own parser drops.

#pragma once

#include <functional>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/engine/renderer/render_view.h"

namespace engine {

struct AppRegion {
  bool draggable;
  // In CSS pixels from the corner of the viewport.
  base::Rect bounds;
};

// Watches the current document of `view`, none of whose scripts has run yet.
// `changed` gets the regions in document order, at most once a frame.
void WatchDraggableRegions(
    RenderView& view,
    std::function<void(const std::vector<AppRegion>&)> changed);

}  // namespace engine
