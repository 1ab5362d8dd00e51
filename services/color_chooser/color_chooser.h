#pragma once

#include <memory>

#include "platform/engine/choosers.h"
#include "platform/engine/page.h"

namespace color_chooser {

// Shows the colour dialog over the window of `page`. Null, with nothing shown,
// while any page has a chooser. If the chooser is destroyed first, its dialog
// stays until the user closes it, and `callback` is not run. UI thread.
std::unique_ptr<engine::ColorChooser> ShowColorChooser(
    engine::Page& page, base::Rgb initial,
    engine::ColorChooser::Callback callback);

}  // namespace color_chooser
