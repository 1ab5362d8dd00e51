// Attached to a page that is shown in a window, and names that window.

#pragma once

#include "platform/base/weak_ptr.h"
#include "platform/engine/page.h"

namespace ulvo {

class NativeWindow;

struct OwnerWindowLink {
  // Null if the page has never had a window.
  static OwnerWindowLink* FromWebContents(const engine::Page& page) {
    return page.GetUserData<OwnerWindowLink>();
  }

  base::WeakPtr<NativeWindow> window;
};

}  // namespace ulvo
