#pragma once

namespace desktop {

// Flags for the modifier keys that are held. The locks are never among them.
enum Modifier {
  kShiftDown = 2,
  kControlDown = 4,
  kAltDown = 8,
  kCommandDown = 128,
};

struct KeyEvent {
  bool pressed = false;
  // The virtual-key code, such as 0x41 for A; 0 for a key that has none.
  int key_code = 0;
  // As they were before this event.
  int modifiers = 0;
};

}  // namespace desktop
