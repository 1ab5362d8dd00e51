// GDK takes only one handler for its events. This shares it.

#pragma once

#include <gdk/gdk.h>

namespace desktop {

// Answers true to keep `event` from the later filters and from GTK.
using EventFilter = bool (*)(GdkEvent* event);

// For the rest of the process. A filter that is already there stays as it is.
void AddEventFilter(EventFilter filter);

}  // namespace desktop
