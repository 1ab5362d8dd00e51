// What the page object hears of the plug-ins in its page: their crashes, and
// their own context menus, whose entries script chooses by calling "click".

#include "platform/base/strings.h"
#include "platform/plugin/plugin_messages.h"
#include "platform/plugin/plugin_service.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/common/native_fenk_converters/content_converter.h"

namespace ulvo::api {

void WebContents::PluginCrashed(const std::filesystem::path& plugin_path,
                                int pid) {
  const engine::PluginInfo* const info =
      plugin::PluginService::Get().FindByPath(plugin_path);
  Emit("plugin-crashed", info ? info->name : std::string(),
       info ? info->version : std::string());
}

void WebContents::ShowPluginContextMenu(engine::Page& page,
                                        const engine::PluginContextMenu& menu) {
  Emit("pepper-context-menu",
       ContextMenuWithPage{menu,
                           [weak = weak_factory_.GetWeakPtr(),
                            request_id = menu.request_id](uint32_t action) {
                             if (weak)
                               weak->PluginMenuAction(request_id, action);
                           }});
}

void WebContents::PluginMenuAction(int32_t request_id, uint32_t action) {
  if (page())
    page()->Send(
        plugin::RendererMsg_PluginMenuAction::Create(request_id, action));
}

}  // namespace ulvo::api
