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

}  // namespace desktop
