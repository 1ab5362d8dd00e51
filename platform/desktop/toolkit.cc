#include "platform/desktop/toolkit.h"

#include <gtk/gtk.h>

#include "platform/base/process.h"

namespace desktop {

bool InitializeToolkit() {
  static const bool initialized = [] {
    g_set_prgname(base::GetExecutablePath().filename().c_str());
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr);
  }();
  return initialized;
}

}  // namespace desktop
