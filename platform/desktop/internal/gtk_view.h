// A View is a GtkWidget under a name that the upper layers may see.

#pragma once

#include <gtk/gtk.h>

#include "platform/desktop/view.h"

namespace desktop {

inline GtkWidget* ToWidget(View* view) {
  return reinterpret_cast<GtkWidget*>(view);
}

inline View* ToView(GtkWidget* widget) {
  return reinterpret_cast<View*>(widget);
}

}  // namespace desktop
