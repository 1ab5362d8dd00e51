// A View is a GtkWidget under a name that the upper layers may see.

#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "platform/desktop/view.h"

namespace desktop {

// Marks a child of a window's overlay that its maker places, not the window.
inline constexpr char kPlacedApart[] = "vantorin-placed-apart";

inline GtkWidget* ToWidget(View* view) {
  return reinterpret_cast<GtkWidget*>(view);
}

inline View* ToView(GtkWidget* widget) {
  return reinterpret_cast<View*>(widget);
}

inline GdkRGBA ToRgba(uint32_t argb) {
  const auto channel = [=](int shift) {
    return (argb >> shift & 0xFF) / 255.0;
  };
  return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace desktop
