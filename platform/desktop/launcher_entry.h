// Puts progress and a menu on the application's icon in a dock. The icon is
// shared: of several entries, the one that set a thing last is shown, until it
// is destroyed. Without a dock or a bus nothing happens. UI thread.

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/image.h"

namespace desktop {

struct LauncherItem {
  std::string label;
  base::Image icon;
  bool enabled = true;
  bool visible = true;
};

class LauncherEntry {
 public:
  LauncherEntry() = default;
  LauncherEntry(const LauncherEntry&) = delete;
  ~LauncherEntry();

  // `app_id` names the desktop entry by which the dock knows the application.
  void SetProgress(const std::string& app_id, std::optional<double> fraction);
  // `on_click` gets the index of an item, and never outlives this object.
  void SetItems(const std::string& app_id,
                const std::vector<LauncherItem>& items,
                const std::function<void(int)>& on_click);
};

}  // namespace desktop
