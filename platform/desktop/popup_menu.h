// Shows a menu where the user clicked, and waits for the choice. UI thread.

#pragma once

#include <memory>
#include <optional>

#include "platform/base/geometry.h"
#include "platform/desktop/menu_model.h"
#include "platform/desktop/view.h"

namespace desktop {

// Opens `model` with its top-left corner at `point` of `view`, or at the
// pointer without a point; without a view, `point` is on the screen. Returns
// once the menu has closed and the chosen item has run. Native events reach
// script meanwhile, and may destroy anything; libuv's steps wait. Returns at
// once if `view` is not on the screen, or if another menu has the input.
void RunPopupMenu(std::shared_ptr<MenuModel> model, View* view,
                  std::optional<base::Point> point);

}  // namespace desktop
