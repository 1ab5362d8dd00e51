// The .desktop file through which docks and launchers know an application.

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

// An item of the menu on the application's icon.
struct LauncherAction {
  std::filesystem::path program;
  // Split into words as a shell would, but with no expansion.
  std::string arguments;
  std::string title;
  std::string description;
  std::filesystem::path icon_path;
};

// The name of the file, without a folder.
std::string GetDesktopEntryName(const std::string& app_id);

// Replaces the actions of the user's entry for `app_id`. The rest of an entry
// that is installed already stays; a new one is not listed in menus. On any
// failure nothing changes. It blocks.
void SetLauncherActions(const std::string& app_id, const std::string& app_name,
                        const std::vector<LauncherAction>& actions);

}  // namespace desktop
