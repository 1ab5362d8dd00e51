// The one syntax for keys and key combinations, which menus, global shortcuts
// and injected key events share. Key codes are virtual-key codes, and 0 stands
// for no key.

#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop/accelerator.h"

namespace ulvo {

// Reads names joined by "+", such as "Ctrl+Shift+Z". Logs why it refuses a
// text.
std::optional<desktop::Accelerator> ParseAccelerator(std::string_view text);

// The key that types `character` on a United States keyboard, with shift where
// that is needed. Letters count in lower case only.
desktop::Accelerator KeyCodeFromCharacter(char16_t character);

// The key with this lower-case name, as injected key events name it.
int KeyCodeFromKeyName(std::string_view name);

}  // namespace ulvo
