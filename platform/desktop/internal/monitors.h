// The monitors as RandR reports them. GDK overlooks those without an output.

#pragma once

#include <vector>

#include "platform/base/geometry.h"
#include "platform/desktop/internal/xcb_connection.h"

namespace desktop {

struct Monitor {
  // The atom of its name, and so the same whenever it is connected.
  int64_t id;
  // In pixels.
  base::Rect bounds;
  int rotation_degrees;
};

// The primary one first. There is at least one, unless the connection is lost.
std::vector<Monitor> GetMonitors(const XcbConnection& x);

}  // namespace desktop
