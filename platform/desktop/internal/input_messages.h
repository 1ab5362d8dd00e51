#pragma once

#include <gdk/gdk.h>

#include <vector>

#include "platform/base/geometry.h"
#include "platform/desktop/window_message.h"

namespace desktop {

// The messages that stand for a key or pointer event. `pointer` is where the
// latter took place, within the window.
std::vector<WindowMessage> ToWindowMessages(const GdkEvent& event,
                                            const base::Point& pointer);

}  // namespace desktop
