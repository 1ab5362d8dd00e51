// Translates between GDK's keys and the virtual-key codes of the layers above.

#pragma once

#include <gdk/gdk.h>

#include "platform/desktop/key_event.h"

namespace desktop {

// 0 for a key that has no code.
int KeyCodeFromKeyval(guint keyval);

// The Modifier flags of a GdkModifierType.
int ModifiersFromState(guint state);

KeyEvent ToKeyEvent(const GdkEventKey& event);

// The first key with this code, or 0; and the state of Modifier flags. Only for
// showing a key, since a code stands for several keyvals.
guint KeyvalFromKeyCode(int key_code);
GdkModifierType StateFromModifiers(int modifiers);

}  // namespace desktop
