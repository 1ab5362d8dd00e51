// Shares a window's client area between its menu bar, if one is showing, and
// the page below it.

#pragma once

#include <algorithm>

#include "platform/base/geometry.h"
#include "platform/desktop/view.h"

namespace ulvo {

class MenuLayout {
 public:
  static constexpr int kMenuBarHeight = 20;

  // Null while no bar is showing.
  void SetMenuBar(desktop::View* bar) { menu_bar_ = bar; }
  bool HasMenu() const { return menu_bar_ != nullptr; }
  int menu_height() const { return HasMenu() ? kMenuBarHeight : 0; }

  base::Rect GetPageBounds(const base::Size& client) const {
    return {0, menu_height(), client.width,
            std::max(client.height - menu_height(), 0)};
  }

  base::Rect Layout(desktop::View* view, const base::Size& client) const {
    if (view != menu_bar_) return GetPageBounds(client);
    return {0, 0, client.width, kMenuBarHeight};
  }

 private:
  desktop::View* menu_bar_ = nullptr;
};

}  // namespace ulvo
