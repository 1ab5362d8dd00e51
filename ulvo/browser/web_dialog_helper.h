// The file chooser of a page's file inputs. It starts in the folder that the
// user last picked from in the page's browser context. UI thread.

#pragma once

#include "platform/engine/choosers.h"
#include "platform/engine/page.h"

namespace ulvo {

class NativeWindow;

// Returns at once, so that a page cannot hold up the main script. `window` may
// be null.
void ShowFileChooser(engine::Page& page, NativeWindow* window,
                     const engine::FileChooserParams& params,
                     engine::FileChooserCallback callback);

}  // namespace ulvo
