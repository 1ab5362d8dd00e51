#pragma once

#include <glib.h>

namespace desktop {

// One of GTK's own texts, such as "_Cancel", in the user's language.
inline const char* ToolkitText(const char* text) {
  return g_dgettext("gtk30", text);
}

}  // namespace desktop
