#pragma once

#include <compare>

#include "platform/desktop/key_event.h"

namespace desktop {

// The press of a key while exactly these modifiers are held.
struct Accelerator {
  // As in a KeyEvent.
  int key_code = 0;
  int modifiers = 0;

  auto operator<=>(const Accelerator&) const = default;
};

}  // namespace desktop
