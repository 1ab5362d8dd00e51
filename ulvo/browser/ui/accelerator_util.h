// The one syntax for keys and key combinations, which menus, global shortcuts
// and injected key events share. Key codes are virtual-key codes, and 0 stands
// for no key.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/desktop/accelerator.h"
#include "platform/desktop/menu_model.h"

namespace ulvo {

// Reads names joined by "+", such as "Ctrl+Shift+Z". Logs why it refuses a
// text.
std::optional<desktop::Accelerator> ParseAccelerator(std::string_view text);

// The key that types `character` on a United States keyboard, with shift where
// that is needed. Letters count in lower case only.
desktop::Accelerator KeyCodeFromCharacter(char16_t character);

// The key with this lower-case name, as injected key events name it.
int KeyCodeFromKeyName(std::string_view name);

// An item of a menu or of one of its submenus, which the table keeps.
struct MenuItemRef {
  int position;
  std::shared_ptr<desktop::MenuModel> model;
};

// How a window answers the accelerators of its menu.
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
