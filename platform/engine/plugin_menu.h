// A plug-in's own context menu, which a page's delegate shows for it. The
// plug-ins' messages carry its entries.

#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/geometry.h"

namespace engine {

// One entry of a plug-in's own context menu, with the index of the entry whose
// submenu holds it, or -1 at the top. A parent comes before its entries.
struct MenuEntry {
  std::u16string label;
  int32_t type = 0;  // 0 option, 1 checkable, 3 separator, 4 submenu.
  uint32_t action = 0;
  bool enabled = false;
  bool checked = false;
  int32_t parent = -1;

  static constexpr std::tuple kFields{&MenuEntry::label,   &MenuEntry::type,
                                      &MenuEntry::action,  &MenuEntry::enabled,
                                      &MenuEntry::checked, &MenuEntry::parent};
};

// A plug-in's own context menu. Its choice goes back to the renderer with
// RendererMsg_PluginMenuAction under `request_id`.
struct PluginContextMenu {
  int32_t request_id;
  base::Point position;
  std::vector<MenuEntry> entries;
};

}  // namespace engine
