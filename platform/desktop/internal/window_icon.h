#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/base/glib_ptr.h"
#include "platform/base/image.h"

namespace desktop {

// A window's icon, with `overlay` in its lower right quarter. Either may be
// empty; null if both are.
base::GObjectPtr<GdkPixbuf> ComposeWindowIcon(const base::Image& icon,
                                              const base::Image& overlay);

}  // namespace desktop
