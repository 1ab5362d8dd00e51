// A window's presence in the taskbar or dock: its progress, the overlay on its
// icon, and its thumbnail buttons, which a dock shows as the items of a menu.
// The window owns it. UI thread only.

#pragma once

#include <string>
#include <vector>

#include "platform/base/image.h"
#include "platform/base/task_runner.h"
#include "platform/desktop/launcher_entry.h"
#include "platform/desktop/window.h"

namespace ulvo {

class TaskbarHost {
 public:
  struct ThumbarButton {
    std::string tooltip;
    base::Image icon;
    std::vector<std::string> flags;
    base::Closure clicked_callback;
  };

  // Beside the id of a button, in the command message for a click on it.
  static constexpr int kButtonClicked = 0x1800;

  // `messages` is sent those command messages.
  TaskbarHost(desktop::Window& window, desktop::WindowDelegate& messages)
      : window_(window), messages_(messages) {}

  // False, and nothing changes, for too many buttons or an unknown flag.
  bool SetThumbarButtons(const std::vector<ThumbarButton>& buttons);
  // Above 1 is indeterminate, and below 0 is none. True when the window took
  // it.
  bool SetProgressBar(double progress);
  // An empty image removes the overlay.
  void SetOverlayIcon(const base::Image& overlay,
                      const std::string& description) {
    window_.SetOverlayIcon(overlay, description);
  }

  void HandleButtonClick(int id);

 private:
  desktop::Window& window_;
  desktop::WindowDelegate& messages_;
  std::vector<base::Closure> callbacks_;
  desktop::LauncherEntry launcher_;
};

}  // namespace ulvo
