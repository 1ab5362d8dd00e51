// What the page object hears of the plug-ins in its page: their crashes, and
// their own context menus, whose entries script chooses by calling "click".

#include "native_fenk/v8_value_converter.h"
#include "platform/base/strings.h"
#include "platform/plugin/plugin_messages.h"
#include "platform/plugin/plugin_service.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"

namespace ulvo::api {
namespace {

const char* MenuItemTypeName(int32_t type) {
  switch (type) {
    case 1:
      return "checkbox";
    case 3:
      return "separator";
    case 4:
      return "submenu";
    default:
      return "normal";
  }
}

// The entries under `parent`, as script sees them; "action" becomes "click".
base::Value MenuItems(const std::vector<plugin::MenuEntry>& entries,
                      int32_t parent) {
  base::Value items = base::Value::array();
  for (size_t i = 0; i < entries.size(); ++i) {
    const plugin::MenuEntry& entry = entries[i];
    if (entry.parent != parent) continue;
    base::Value item = {{"type", MenuItemTypeName(entry.type)},
                        {"label", base::Utf16ToUtf8(entry.label)},
                        {"enabled", entry.enabled},
                        {"action", entry.action}};
    if (entry.type == 1) item["checked"] = entry.checked;
    if (entry.type == 4)
      item["submenu"] = MenuItems(entries, static_cast<int32_t>(i));
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

void WebContents::PluginCrashed(const std::filesystem::path& plugin_path,
                                int pid) {
  const plugin::PluginInfo* const info =
      plugin::PluginService::Get().FindByPath(plugin_path);
  Emit("plugin-crashed", info ? info->name : std::string(),
       info ? info->version : std::string());
}

void WebContents::ShowPluginContextMenu(engine::Page& page,
                                        const engine::PluginContextMenu& menu) {
  const base::Value params = {{"x", menu.position.x},
                              {"y", menu.position.y},
                              {"menu", MenuItems(menu.entries, -1)}};
  Emit("-pepper-context-menu", menu.request_id, params);
}

void WebContents::PluginMenuAction(int32_t request_id, uint32_t action) {
  if (page())
    page()->Send(
        plugin::RendererMsg_PluginMenuAction::Create(request_id, action));
}

}  // namespace ulvo::api
