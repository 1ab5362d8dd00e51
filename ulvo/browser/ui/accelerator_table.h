// How a window answers the accelerators of its menu: each accelerator leads to
// the item of the menu or of one of its submenus that has it. The window owns
// its table and builds it again when its menu changes. UI thread only.

#pragma once

#include <map>
#include <memory>

#include "platform/desktop/accelerator.h"
#include "platform/desktop/menu_model.h"

namespace ulvo {

// An item of a menu or of one of its submenus, which the table keeps.
struct MenuItemRef {
  int position;
  std::shared_ptr<desktop::MenuModel> model;
};

using AcceleratorTable = std::map<desktop::Accelerator, MenuItemRef>;

// Adds the items of `model` and its submenus that have accelerators. Of two
// with one accelerator, the later in a depth-first walk wins.
void BuildAcceleratorTable(AcceleratorTable& table,
                           const std::shared_ptr<desktop::MenuModel>& model);

// Runs the item for `accelerator`, unless there is none or it is disabled.
// That may destroy anything.
bool RunAcceleratorTableCommand(const AcceleratorTable& table,
                                const desktop::Accelerator& accelerator);

}  // namespace ulvo
